#include "TxDocument.h"

#include "TxBulkEdit.h"
#include "TxCodecs.h"
#include "TxContentCopier.h"
#include "TxFileJob.h"
#include "TxPageCount.h"
#include "TxPager.h"
#include "TxTextDocument.h"
#include "platform/SaveFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QSaveFile>
#include <QTextDocument>
#include <QTimer>
#include <limits>
#include <tuple>

void TxDocument::fail(Error number, const QString &message)
{
    m_lastError = message;
    raiseError(number);
}

void TxDocument::raiseError(Error number)
{
    bool cancelDisplay = false;
    emit error(number, &cancelDisplay);
}

bool TxDocument::load(const QString &path, int unused, Tx::Format format, bool bSelection)
{
    Q_UNUSED(unused)
    m_lastError.clear();
    QByteArray data;
    Tx::Error number {};
    QString message;
    if (!TxFileJob::readFile(path, format, &data, &number, &message)) {
        fail(number, message);
        return false;
    }
    return loadData(data, format, bSelection, QFileInfo(path).absolutePath());
}

bool TxDocument::finishLoad(TxFileJob &job)
{
    m_lastError.clear();
    if (!job.error().isEmpty()) {
        fail(job.errorNumber(), job.error());
        return false;
    }
    std::shared_ptr<TxPageCount> count = job.takeCount();
    adoptContent(job.takeResult(), std::move(count));
    return true;
}

bool TxDocument::AsRead::operator==(const AsRead &other) const
{
    const auto pageTuple = [](const TxPageSettings &p) {
        return std::tie(p.pageWidth, p.pageHeight, p.marginL, p.marginT, p.marginR, p.marginB,
            p.headerPosition, p.footerPosition);
    };
    return parts == other.parts && edits == other.edits && pageTuple(page) == pageTuple(other.page)
        && kinds == other.kinds && font == other.font;
}

TxDocument::AsRead TxDocument::asRead() const
{
    AsRead state;
    int k = 0;
    for (Part kind : {Body, Header, FirstHeader, Footer, FirstFooter})
        state.parts[k++] = part(kind);
    state.edits = m_edits;
    state.page = m_content.page;
    state.kinds = m_content.headerFooterKinds;
    state.font = m_content.body->defaultFont();
    return state;
}

void TxDocument::countOn(std::shared_ptr<TxPageCount> count, bool ofTheFile)
{
    m_counting = std::move(count);
    m_countingFile = ofTheFile;
    m_countingGeneration = m_pagerGeneration;
    // Which count this is: one let go of may have posted its result already.
    const quint64 serial = ++m_countingSerial;
    m_counting->deliverTo(
        this, [this, serial](int pages, std::vector<TxInicioTramo> starts, QString failure) {
            takePageCount(serial, pages, std::move(starts), failure);
        });
}

bool TxDocument::countingStillGood() const
{
    return m_countingFile ? asRead() == m_asRead : m_countingGeneration == m_pagerGeneration;
}

void TxDocument::dropCount()
{
    if (!m_counting)
        return;
    m_counting->cancel();
    m_counting.reset();
}

bool TxDocument::loadFromMemory(const QByteArray &data, Tx::Format format, bool bSelection)
{
    // A fragment becomes part of the document it goes into: what it names is looked for there.
    const QString folder = bSelection ? TxTextDocument::resourceFolderOf(activeDocument()) : QString();
    return loadData(data, format, bSelection, folder);
}

bool TxDocument::loadData(const QByteArray &data, Tx::Format format, bool bSelection, const QString &folder)
{
    m_lastError.clear();
    if (!bSelection) {
        TxContent content;
        QString message;
        bool read;
        {
            TxBulkEdit bulk(content);
            read = TxCodecs::load(data, format, content, &message, folder);
        }
        if (!read) {
            fail(ErrorLoad, message);
            return false;
        }
        adoptContent(std::move(content));
        return true;
    }
    return insertAtSelection([&](QTextCursor &c, QString *message) {
        return TxCodecs::insert(
            data, format, c, message, [this](QTextDocument &fragment) { m_tables.giveFragmentIds(fragment); },
            folder);
    });
}

void TxDocument::insertFragment(TxCodecs::Fragment &fragment)
{
    m_lastError.clear();
    insertAtSelection([&](QTextCursor &c, QString *) {
        TxCodecs::insertFragment(
            fragment, c, [this](QTextDocument &body) { m_tables.giveFragmentIds(body, true); });
        return true;
    });
}

bool TxDocument::insertAtSelection(const std::function<bool(QTextCursor &, QString *)> &insert)
{
    QTextCursor &c = cursorRef();
    const int from = c.selectionStart();
    c.beginEditBlock();
    QString message;
    const bool ok = insert(c, &message);
    c.endEditBlock();
    m_tables.fragmentInserted(ok);
    if (ok) {
        // Qt files new tables under their frames only when the edit block closes.
        c.joinPreviousEditBlock();
        m_tables.giveIds(partRef(m_active));
        m_fields.giveNewIds(from, c.position());
        c.endEditBlock();
    }
    if (!ok) {
        fail(ErrorLoad, message);
        return false;
    }
    notify();
    return true;
}

bool TxDocument::save(const QString &path, int unused, Tx::Format format, bool bSelection)
{
    Q_UNUSED(unused)
    m_lastError.clear();
    if (format == TxCodecs::Pdf)
        return exportPdf(path, Progress::none());
    QByteArray bytes;
    QString message;
    const bool written = bSelection ? TxCodecs::saveSelection(textCursor(), format, &bytes, &message)
                                    : TxCodecs::save(m_content, format, &bytes, &message);
    if (!written) {
        fail(ErrorSave, message);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !SaveFile::commit(file)) {
        fail(ErrorSave, QStringLiteral("No se puede escribir el archivo \"%1\".").arg(path));
        return false;
    }
    return true;
}

// --- Pages ---------------------------------------------------------------------------------------

std::shared_ptr<const TxPager> TxDocument::pager() const { return pager(Progress::none()); }

std::shared_ptr<const TxPager> TxDocument::pager(Progress &progress) const
{
    if (m_pager)
        return m_pager;
    if (!m_growing)
        m_growing = TxPager::growing(m_content, knownPageCount());
    // Kept alive here: were the document to change meanwhile, its pages would be let go.
    const std::shared_ptr<TxPager> growing = m_growing;
    growing->setPieceCharacters(TxPager::DefaultPieceCharacters);
    while (growing->layOutMore(progress)) { }
    if (growing->canceled() || growing != m_growing)
        return nullptr;
    m_pager = std::move(m_growing);
    m_growing.reset();
    return m_pager;
}

bool TxDocument::layOutPages(int page, Progress &progress) const
{
    if (m_pager)
        return true;
    if (!m_growing)
        m_growing = TxPager::growing(m_content, knownPageCount());
    const std::shared_ptr<TxPager> growing = m_growing;
    growing->setPieceCharacters(TxPager::ShownPieceCharacters);
    // Without the count, the pages shown would not know how many follow: all are laid out.
    const int upTo = knownPageCount() > 0 ? page : std::numeric_limits<int>::max();
    while (growing->readyPages() < upTo && growing->layOutMore(progress)) { }
    if (growing->canceled() || growing != m_growing)
        return false;
    if (growing->laidOut()) {
        m_pager = std::move(m_growing);
        m_growing.reset();
    }
    return true;
}

bool TxDocument::layOutMorePages()
{
    if (m_pager || !m_growing)
        return false;
    const std::shared_ptr<TxPager> growing = m_growing;
    growing->setPieceCharacters(TxPager::ShownPieceCharacters);
    const bool more = growing->layOutMore();
    if (growing == m_growing && growing->laidOut()) {
        m_pager = std::move(m_growing);
        m_growing.reset();
    }
    return more;
}

int TxDocument::knownPageCount() const
{
    if (m_pager)
        return m_pager->pageCount();
    if (m_countedGeneration == m_pagerGeneration && m_countedPages > 0)
        return m_countedPages;
    return -1;
}

namespace {

// The steps of a job that stops, as at a cancel, once the document changes under it.
class UnlessChanged : public Progress
{
public:
    UnlessChanged(Progress &progress, const quint64 &generation)
        : m_progress(progress)
        , m_generation(generation)
        , m_start(generation)
    {
    }
    bool advance(qint64 done, qint64 total, const QString &doing) override
    {
        return !changed() && m_progress.advance(done, total, doing);
    }
    bool canceled() const override { return changed() || m_progress.canceled(); }
    bool breathe() override { return !changed() && m_progress.breathe(); }

private:
    bool changed() const { return m_generation != m_start; }
    Progress &m_progress;
    const quint64 &m_generation;
    const quint64 m_start;
};

}

bool TxDocument::exportPdf(const QString &path, Progress &progress)
{
    m_lastError.clear();
    QString message;
    bool written = false;
    bool tooLong = false;
    bool aside = false;
    if (m_pager) {
        tooLong = m_pager->tooLong();
        written = !tooLong && m_pager->printToPdf(path, 1, m_pager->pageCount(), &message, 0, progress);
        aside = m_pager->failedAside();
    } else {
        // The pages still to lay out are drawn as they are laid out.
        if (!m_growing)
            m_growing = TxPager::growing(m_content, knownPageCount());
        const std::shared_ptr<TxPager> growing = m_growing;
        growing->setPieceCharacters(TxPager::DefaultPieceCharacters);
        // The layout reads the document: a change meanwhile stops it, and writes nothing.
        UnlessChanged steps(progress, m_pagerGeneration);
        written = growing->layOutToPdf(path, &message, 0, steps);
        aside = growing->failedAside();
        if (growing->canceled() || growing != m_growing || steps.canceled())
            return false;
        tooLong = growing->tooLong();
        if (growing->laidOut()) {
            m_pager = std::move(m_growing);
            m_growing.reset();
        }
    }
    if (tooLong) {
        fail(ErrorPdfTooLong, QStringLiteral("El documento es demasiado extenso para generar el PDF."));
        return false;
    }
    if (!written) {
        if (aside)
            fail(ErrorAside, message);
        else if (!progress.canceled())
            fail(ErrorSave, message);
        return false;
    }
    return true;
}

std::vector<TxInicioTramo> TxDocument::pieceStartsSoon() const
{
    if (m_pager)
        return m_pager->pieceStarts();
    if (m_countedGeneration == m_pagerGeneration && m_countedPages > 0)
        return m_countedStarts;
    if (m_growing)
        return m_growing->pieceStarts();
    return {};
}

int TxDocument::pageCount() const
{
    const int known = knownPageCount();
    return known > 0 ? known : pager()->pageCount();
}

void TxDocument::dropPager()
{
    m_pager.reset();
    m_growing.reset();
    ++m_pagerGeneration;
}

int TxDocument::pageCountSoon()
{
    // Below this many characters the pages are laid out in a fraction of a second.
    constexpr int LongDocument = 100000;
    if (m_pager || (!m_countAside && m_content.body->characterCount() < LongDocument))
        return pageCount();
    if (m_countedGeneration == m_pagerGeneration)
        return m_countedPages;
    if (m_countFailedGeneration == m_pagerGeneration)
        return -1;
    if (m_counting) {
        if (countingStillGood())
            return -1; // the one running answers
        dropCount(); // of a text that is gone: it stops at its next piece
    }
    if (m_copier && m_copiedGeneration == m_pagerGeneration)
        return -1; // the count begins once the copy is made
    // While the user types, each key would begin the copy again: it begins once the text has
    // been still for a moment, and the keys meanwhile are not slowed by it.
    constexpr int Quiet = 400;
    if (m_lastChange.isValid() && m_lastChange.elapsed() < Quiet) {
        if (!m_countWaits) {
            m_countWaits = true;
            QTimer::singleShot(Quiet - int(m_lastChange.elapsed()), this, [this] {
                m_countWaits = false;
                if (pageCountSoon() >= 0)
                    emit pagesReady();
            });
        }
        return -1;
    }
    // The copy is made here, where the document lives, a slice at each turn of the event loop: a
    // long body copied whole would stop the window for seconds. The worker hands back the count
    // only: its pages cannot be drawn anywhere else, since the fonts Qt sets up while laying them
    // out belong to that thread and end with it. The pages are laid out again here when drawn.
    dropCopier();
    m_copier = std::make_unique<TxContentCopier>(m_content);
    m_copiedGeneration = m_pagerGeneration;
    // Slices for a moment at each turn of the event loop, the screen's painting in between.
    QTimer::singleShot(0, this, &TxDocument::copyForCountMore);
    return -1;
}

int TxDocument::copiedForCount() const
{
    if (!m_copier)
        return -1;
    const QTextDocument *body = m_copier->bodySoFar();
    return body ? body->characterCount() - 1 : 0;
}

void TxDocument::copyForCountMore()
{
    if (!m_copier)
        return;
    // A change since the copy began: its count would be of a text that is gone. Whoever wants the
    // count asks again, once the changes stop.
    if (m_copiedGeneration != m_pagerGeneration || m_counting) {
        dropCopier();
        return;
    }
    // Slices for about a millisecond a turn: a key that changes nothing (an arrow) waits for the
    // slices of the few turns before its paint, and a long body takes thousands of slices.
    constexpr qint64 TurnNanoseconds = 1000000;
    QElapsedTimer turn;
    turn.start();
    bool more = true;
    while (more && turn.nsecsElapsed() < TurnNanoseconds)
        more = m_copier->copyMore();
    if (more) {
        QTimer::singleShot(0, this, &TxDocument::copyForCountMore);
        return;
    }
    // The copy's last pass (closing the edit its slices went into) is the worker's, and the copy
    // is let go of there too: freeing a long one takes a while. The copy is the worker's from here.
    std::shared_ptr<TxContent> copy = m_copier->take(true);
    m_copier.reset();
    countOn(TxPageCount::startWith(std::move(copy), &TxContentCopier::finish), false);
}

// A copy for the count that is no longer wanted goes on another thread: the key that changed the
// text would otherwise wait for a long copy to be freed (a third of a second at 10,000 pages).
void TxDocument::dropCopier()
{
    if (m_copier)
        TxPageCount::letGo(m_copier->abandon());
    m_copier.reset();
}

void TxDocument::takePageCount(
    quint64 serial, int pages, std::vector<TxInicioTramo> starts, const QString &failure)
{
    if (!m_counting || serial != m_countingSerial)
        return; // a count let go of, on its way here already
    const bool good = countingStillGood();
    m_counting.reset();
    if (!failure.isEmpty()) {
        // Not begun again for this text: it would fail again at every ask. The pages stay unknown
        // until the text changes.
        if (good)
            m_countFailedGeneration = m_pagerGeneration;
        emit failedAside(failure);
        return;
    }
    // A count of a text that is gone is dropped: whoever wants the count asks again, and the
    // count of the text as it is begins.
    if (good) {
        m_countedPages = pages;
        m_countedStarts = std::move(starts);
        m_countedGeneration = m_pagerGeneration;
    }
    emit pagesReady();
}

void TxDocument::printPage(QPainter &painter, int page) const
{
    layOutPages(page, Progress::none());
    const TxPager *pages = m_pager ? m_pager.get() : m_growing.get();
    if (pages)
        pages->printPage(painter, page, m_printZoom);
}

bool TxDocument::printDoc(QPagedPaintDevice &device, int from, int to, int copies) const
{
    return printDoc(device, from, to, copies, Progress::none());
}

bool TxDocument::printDoc(
    QPagedPaintDevice &device, int from, int to, int copies, Progress &progress, double zoomPercent) const
{
    const auto pages = pager(progress);
    return pages && pages->print(device, from, to, copies, progress, zoomPercent);
}
