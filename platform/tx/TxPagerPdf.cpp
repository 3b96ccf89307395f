// The pager's PDF export: pages drawn on several threads into PDFs of their own, joined at the end.
#include "TxPager.h"

#include "TxFormat.h"
#include "TxPdfMerge.h"
#include "TxTabLeaders.h"
#include "platform/SaveFile.h"
#include "platform/WorkAside.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace {

// A text layout remembers the last font it was drawn with, which belongs to the thread that drew
// it: handed to another thread, the layout would draw with a font that thread does not own, and
// that may already have gone with its thread. Setting the layout's own font again forgets it; the
// lines stay as they are.
void forgetFonts(const QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (QTextLayout *layout = block.layout())
            layout->setFont(layout->font());
    }
}

const QString &pdfPattern()
{
    static const QString pattern = QStringLiteral("Exportando a PDF: página %1 de %2");
    return pattern;
}

void setUpPdf(QPdfWriter &writer)
{
    writer.setResolution(1440);
    writer.setCreator(QStringLiteral("Astrevia"));
}

// Pieces with pictures are drawn on the main thread only: Qt turns a picture into a pixmap to
// draw it, and pixmaps belong to the main thread.
bool hasPictures(const QTextDocument *doc)
{
    const QList<QTextFormat> formats = doc->allFormats();
    return std::any_of(
        formats.cbegin(), formats.cend(), [](const QTextFormat &f) { return f.isImageFormat(); });
}

bool countsPages(const QTextDocument *doc)
{
    const QList<QTextFormat> formats = doc->allFormats();
    return std::any_of(formats.cbegin(), formats.cend(), [](const QTextFormat &f) {
        return f.intProperty(TxProp::FieldId) && f.intProperty(TxProp::FieldKind) == Tx::FieldPageCount;
    });
}

// The laying out's steps as the first nine tenths of the whole export's.
class LayoutShare : public Progress
{
public:
    explicit LayoutShare(Progress &whole)
        : m_whole(whole)
    {
    }
    bool advance(qint64 done, qint64 total, const QString &doing) override
    {
        return m_whole.advance(done * 9, std::max<qint64>(1, total) * 10, doing);
    }
    bool canceled() const override { return m_whole.canceled(); }
    bool breathe() override { return m_whole.breathe(); }

private:
    Progress &m_whole;
};

}

// Groups of pages, each drawn by a thread of the pager's pool into a PDF of its own, and the
// pages kept back for this thread; joined into one PDF in the order of the pages. A piece is
// drawn by one thread at a time, since drawing lays out again what the layout let go (each
// paragraph's shaped text). Each group draws its own copies of the header and footer.
class TxPager::PdfJobs
{
public:
    static constexpr int ReportEveryMs = 40;

    PdfJobs(const TxPager &pager, int threads)
        : m_pager(pager)
    {
        if (!pager.m_drawers) {
            pager.m_drawers = std::make_unique<QThreadPool>();
            pager.m_drawers->setExpiryTimeout(-1);
        }
        pager.m_drawers->setMaxThreadCount(std::max(1, threads));
    }
    ~PdfJobs()
    {
        m_stop = true;
        m_pager.m_drawers->waitForDone();
        m_pager.m_drawnAfterStop = m_drawnAtStop < 0 ? 0 : m_drawn - m_drawnAtStop;
    }
    PdfJobs(const PdfJobs &) = delete;
    PdfJobs &operator=(const PdfJobs &) = delete;

    // Pages a thread draws: from the pieces in `only`, which no other thread touches meanwhile,
    // or, when none is given, from whichever pieces each page has (then none may be laid out
    // meanwhile). With `afterPrevious`, the last page waits until the group started before this
    // one is done: it is the page this group's piece shares with the piece that group drew.
    void start(std::vector<int> pages, PieceList only = {}, bool afterPrevious = false)
    {
        Job &job = m_jobs.emplace_back();
        job.pages = std::move(pages);
        job.only = std::move(only);
        if (job.pages.empty()) {
            job.ok = true;
            finish(job);
            return;
        }
        // Whatever drawing would change in the documents is done here, on their own thread.
        for (size_t slot = 0; slot < 4; ++slot) {
            if (!m_pager.m_parts[slot])
                continue;
            job.copies[slot] = m_pager.preparePart(m_pager.m_parts[slot].get(), 0, 0);
            job.copies[slot]->documentLayout()->documentSize();
            TxTabLeaders::prepare(*job.copies[slot]);
            forgetFonts(*job.copies[slot]);
        }
        const Parts parts
            = {job.copies[0].get(), job.copies[1].get(), job.copies[2].get(), job.copies[3].get()};
        Job *target = &job;
        const Job *previous = afterPrevious && m_jobs.size() > 1 ? &m_jobs[m_jobs.size() - 2] : nullptr;
        m_pager.m_drawers->start([this, target, previous, parts] {
            const QString failure = WorkAside::run(WorkAside::PdfPages, [&] {
                const int last = int(target->pages.size()) - 1;
                draw(*target, parts, [this, previous, last](int done) {
                    if (done > 0)
                        ++m_drawn;
                    if (previous && done == last)
                        waitFor(*previous);
                    return !m_stop;
                });
                WorkAside::step(WorkAside::PdfPages);
            });
            if (!failure.isEmpty())
                fail(*target, failure);
            // Even a group that failed is done: the group after it waits for it.
            finish(*target);
        });
    }

    // Waits for the threads, telling `progress` how many of `sheets` they have drawn, the steps
    // being the last tenth of the whole when `share`; false after a cancel.
    bool wait(Progress &progress, int sheets, bool share)
    {
        while (!m_pager.m_drawers->waitForDone(ReportEveryMs)) {
            if (!tell(progress, m_drawn, sheets, share))
                stop();
        }
        // The sheets counted whole, as the drawing ends.
        return !m_stop && tell(progress, m_drawn, sheets, share);
    }

    void stop()
    {
        m_stop = true;
        // Counted from once the threads can see the stop.
        int notYet = -1;
        m_drawnAtStop.compare_exchange_strong(notYet, m_drawn);
    }

    // What a thread of the pool threw, as the user is told it; empty when none did.
    QString failure()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failure;
    }

    // Work that goes over the whole file (joining the threads' PDFs, writing it) is done on a
    // thread of the pool as well: on a long document it takes long enough to be seen, and the
    // window goes on repainting meanwhile. A "Cancelar" pressed then is seen once the work is
    // done, as a failure: what it made is not to be kept.
    bool aside(Progress &progress, int sheets, const std::function<bool()> &work)
    {
        bool ok = false;
        m_pager.m_drawers->start([this, &ok, &work] {
            const QString failure = WorkAside::run(WorkAside::PdfPages, [&ok, &work] { ok = work(); });
            if (!failure.isEmpty())
                fail(failure);
        });
        while (!m_pager.m_drawers->waitForDone(ReportEveryMs))
            tell(progress, sheets, sheets, false);
        return ok && !progress.canceled();
    }

    // The pages the threads were left without, drawn here once they are done.
    bool drawHere(std::vector<int> pages, Progress &progress, int sheets)
    {
        // The threads' fonts are theirs: this thread draws with its own from here on.
        for (const Piece &piece : m_pager.m_pieces)
            forgetFonts(*piece.doc);
        Job &job = m_jobs.emplace_back();
        job.pages = std::move(pages);
        if (job.pages.empty()) {
            job.ok = true;
            return true;
        }
        const int before = std::min<int>(m_drawn, sheets);
        draw(job, m_pager.ownParts(), [&](int done) { return tell(progress, before + done, sheets, false); });
        return job.ok;
    }

    // Every page from..to, each from whichever group drew it.
    bool join(int from, int to, QByteArray *pdf)
    {
        std::vector<QByteArray> files;
        std::map<int, TxPdfMerge::PageRef> where;
        for (Job &job : m_jobs) {
            if (!job.ok)
                return false;
            if (job.pages.empty())
                continue;
            for (size_t k = 0; k < job.pages.size(); ++k)
                where[job.pages[k]] = {int(files.size()), int(k)};
            files.push_back(std::move(job.pdf));
        }
        std::vector<TxPdfMerge::PageRef> order;
        for (int page = from; page <= to; ++page) {
            const auto it = where.find(page);
            if (it == where.end())
                return false;
            order.push_back(it->second);
        }
        return TxPdfMerge::merge(files, order, pdf);
    }

private:
    struct Job
    {
        std::vector<int> pages;
        PieceList only;
        std::unique_ptr<QTextDocument> copies[4];
        QByteArray pdf;
        bool ok = false;
        bool finished = false; // under m_mutex
    };

    void draw(Job &job, const Parts &parts, const NextSheet &next) const
    {
        QBuffer buffer(&job.pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpPdf(writer);
        job.ok
            = m_pager.printPages(writer, job.pages, parts, next, 100, job.only.empty() ? nullptr : &job.only);
        for (const Piece *piece : job.only) // the next to draw this piece may be another thread
            forgetFonts(*piece->doc);
    }

    // "página n de N" of the sheets, the n-th being drawn.
    static bool tell(Progress &progress, int drawn, int sheets, bool share)
    {
        const int done = std::min(drawn, sheets);
        const QString doing = sheetOf(pdfPattern(), std::min(done + 1, sheets), sheets);
        return share ? progress.advance(qint64(sheets) * 9 + done, qint64(sheets) * 10, doing)
                     : progress.advance(done, sheets, doing);
    }

    // The export fails with the first failure's message, and the other threads stop.
    void fail(const QString &failure)
    {
        m_stop = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failure.isEmpty())
            m_failure = failure;
    }
    void fail(Job &job, const QString &failure)
    {
        job.ok = false;
        fail(failure);
    }

    void finish(Job &job)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        job.finished = true;
        m_finished.notify_all();
    }

    // The group was started before the one waiting, so it runs or has run: the wait ends.
    void waitFor(const Job &job)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [&job] { return job.finished; });
    }

    const TxPager &m_pager;
    std::deque<Job> m_jobs; // its jobs stay where they are while threads fill them
    std::atomic<int> m_drawn {0};
    std::atomic<bool> m_stop {false};
    std::atomic<int> m_drawnAtStop {-1}; // the pages drawn when told to stop
    std::mutex m_mutex;
    std::condition_variable m_finished;
    QString m_failure; // under m_mutex
};

// Pages of different pieces are drawn by different threads. A page two pieces share (where one
// hands over to the next) is kept back and drawn once the threads are done.
bool TxPager::pdfInParallel(
    int from, int to, int threads, QByteArray *pdf, Progress &progress, QString *failure) const
{
    constexpr int MinPagesPerThread = 8;
    if (threads <= 0)
        threads = std::min(8, QThread::idealThreadCount());
    threads = std::min(threads, (to - from + 1) / MinPagesPerThread);
    if (threads < 2 || m_pieces.size() < 2 || picturesInside())
        return false;

    // The shared pages where the groups of pages meet, nearest to even shares.
    std::vector<int> joins;
    for (size_t k = 1; k < m_pieces.size(); ++k) {
        const int page = m_pieces[k].firstPage;
        if (page > from && page < to)
            joins.push_back(page);
    }
    std::vector<int> cuts;
    for (int g = 1; g < threads && !joins.empty(); ++g) {
        const double target = from + double(to - from + 1) * g / threads;
        auto best = std::min_element(joins.cbegin(), joins.cend(),
            [target](int a, int b) { return std::abs(a - target) < std::abs(b - target); });
        if (cuts.empty() || *best > cuts.back())
            cuts.push_back(*best);
    }
    if (cuts.empty())
        return false;

    for (const Piece &piece : m_pieces) {
        TxTabLeaders::prepare(*piece.doc);
        forgetFonts(*piece.doc);
    }
    PdfJobs jobs(*this, int(cuts.size()) + 1);
    std::vector<int> group;
    size_t next = 0;
    for (int page = from; page <= to; ++page) {
        if (next < cuts.size() && page == cuts[next]) {
            jobs.start(std::move(group));
            group.clear();
            ++next;
            continue;
        }
        group.push_back(page);
    }
    jobs.start(std::move(group));
    const int sheets = to - from + 1;
    const bool ok = jobs.wait(progress, sheets, false) && jobs.drawHere(cuts, progress, sheets)
        && jobs.aside(progress, sheets, [&jobs, from, to, pdf] { return jobs.join(from, to, pdf); });
    *failure = jobs.failure();
    return ok && failure->isEmpty();
}

bool TxPager::picturesInside() const
{
    for (const Piece &piece : m_pieces) {
        if (hasPictures(piece.doc.get()))
            return true;
    }
    if (m_body && hasPictures(m_body))
        return true;
    return std::any_of(std::cbegin(m_parts), std::cend(m_parts),
        [](const std::unique_ptr<QTextDocument> &part) { return part && hasPictures(part.get()); });
}

namespace {

bool cannotWrite(const QString &path, QString *error)
{
    if (error)
        *error = QStringLiteral("No se puede escribir el archivo \"%1\".").arg(path);
    return false;
}

}

bool TxPager::failAside(const QString &failure, QString *error) const
{
    m_failedAside = true;
    if (error)
        *error = failure;
    return false;
}

bool TxPager::printToPdf(
    const QString &path, int from, int to, QString *error, int threads, Progress &progress) const
{
    if (m_tooLong)
        return cannotWrite(path, error);
    from = std::max(1, from);
    to = (to < 1 || to > m_pageCount) ? m_pageCount : to;
    m_failedAside = false;
    m_drawnAfterStop = 0;
    QSaveFile file(path);
    if (from > to || !file.open(QIODevice::WriteOnly))
        return cannotWrite(path, error);
    bool ok;
    QByteArray joined;
    QString failure;
    if (threads != 1 && pdfInParallel(from, to, threads, &joined, progress, &failure)) {
        ok = file.write(joined) == joined.size();
    } else if (!failure.isEmpty()) {
        file.cancelWriting();
        return failAside(failure, error);
    } else if (progress.canceled()) {
        ok = false;
    } else {
        QPdfWriter writer(&file);
        setUpPdf(writer);
        std::vector<int> pages;
        for (int page = from; page <= to; ++page)
            pages.push_back(page);
        ok = printPages(writer, pages, ownParts(), stepsOf(progress, int(pages.size()), pdfPattern()));
    }
    if (!ok || !SaveFile::commit(file)) {
        file.cancelWriting();
        return progress.canceled() ? false : cannotWrite(path, error);
    }
    return true;
}

// Each piece's pages go to a thread as soon as the piece is laid out, while this thread lays out
// the next; the page a piece shares with the one before it is its thread's last, drawn once the
// thread of that one is done with it.
bool TxPager::layOutToPdf(const QString &path, QString *error, int threads, Progress &progress)
{
    m_failedAside = false;
    m_drawnAfterStop = 0;
    if (threads <= 0)
        threads = std::min(8, QThread::idealThreadCount());
    bool pageCountInParts = false;
    for (const auto &part : m_parts)
        pageCountInParts = pageCountInParts || (part && countsPages(part.get()));
    // A body of one or two pieces is laid out in a moment. Headers and footers that count the
    // pages are drawn once the count is known; pictures are drawn on this thread only.
    if (m_laidOut || threads < 2 || m_body->characterCount() < 2 * m_pieceCharacters
        || (pageCountInParts && m_expectedPages <= 0) || picturesInside()) {
        while (layOutMore(progress)) { }
        return !m_canceled && printToPdf(path, 1, -1, error, threads, progress);
    }

    QByteArray joined;
    bool ok = false;
    QString failure;
    QSaveFile file(path);
    {
        PdfJobs jobs(*this, threads - 1);
        LayoutShare layoutShare(progress);
        size_t handed = 0;
        bool more = true;
        // A thread that failed stops the export: nothing more is laid out for it.
        while (more && jobs.failure().isEmpty()) {
            more = layOutMore(layoutShare);
            for (; handed < m_pieces.size(); ++handed) {
                const Piece &piece = m_pieces[handed];
                const bool final = m_laidOut && handed + 1 == m_pieces.size();
                TxTabLeaders::prepare(*piece.doc);
                forgetFonts(*piece.doc);
                std::vector<int> pages;
                const int last = piece.firstPage + piece.pages - (final ? 1 : 2);
                for (int page = handed == 0 ? 1 : piece.firstPage + 1; page <= last; ++page)
                    pages.push_back(page);
                if (handed == 0) {
                    jobs.start(std::move(pages), {&piece});
                    continue;
                }
                pages.push_back(piece.firstPage);
                jobs.start(std::move(pages), {&m_pieces[handed - 1], &piece}, true);
            }
        }
        failure = jobs.failure();
        if (m_canceled || m_tooLong || !failure.isEmpty()) {
            jobs.stop();
            jobs.wait(Progress::none(), m_pageCount, true);
            failure = jobs.failure();
            if (!failure.isEmpty()) {
                file.cancelWriting();
                return failAside(failure, error);
            }
            return false;
        }
        // A count known beforehand that the layout does not bear out: drawn again, as it is.
        if (pageCountInParts && m_pageCount != m_expectedPages) {
            jobs.stop();
            jobs.wait(Progress::none(), m_pageCount, true);
            return printToPdf(path, 1, -1, error, threads, progress);
        }
        // Each thread forgot its fonts in the pieces it drew as it ended.
        ok = jobs.wait(progress, m_pageCount, true) && jobs.aside(progress, m_pageCount, [&] {
            return jobs.join(1, m_pageCount, &joined) && file.open(QIODevice::WriteOnly)
                && file.write(joined) == joined.size();
        });
        failure = jobs.failure();
    }
    if (!failure.isEmpty()) {
        file.cancelWriting();
        return failAside(failure, error);
    }
    if (progress.canceled()) {
        file.cancelWriting();
        return false;
    }
    if (!ok || !SaveFile::commit(file)) {
        file.cancelWriting();
        return cannotWrite(path, error);
    }
    return true;
}
