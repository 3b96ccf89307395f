// PDFs drawn apart and joined: the joined file is a well-formed PDF with the pages in the order
// asked, and a long document drawn on several threads gives the PDF one thread draws.
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxPdfMerge.h"
#include "tests/support/DiscoLleno.h"
#include "tests/support/DocumentosLargos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>
#include <QtTest>

// Each slot builds its PDFs in memory or in a temporary directory and reads them back through
// PdfFile, so the joiner and the pager are judged by the objects and drawing commands they write,
// not by bytes.
class TstTxPdfMerge : public QObject
{
    Q_OBJECT

private slots:
    void pagesInTheOrderAsked();
    void unreadableInputRefused_data();
    void unreadableInputRefused();
    void threadsDrawWhatOneThreadDraws_data();
    void threadsDrawWhatOneThreadDraws();
    void drawnWhileLaidOut_data();
    void drawnWhileLaidOut();
    void exportBreaksPagesAsPreviewDoes();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

namespace {

// Just enough of a PDF reader to look at what the joiner wrote: objects by the cross-reference
// table, the page tree, each page's content decompressed.
class PdfFile
{
public:
    // Reads the cross-reference table that the last "startxref" points to: the line after "xref"
    // gives the entry count, and the entry for object n sits n lines further on. Only entries
    // marked "n" (in use) are kept, as object number to byte offset.
    explicit PdfFile(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        // The 9 skips the word "startxref" itself; the offset is the first line of the next 24
        // bytes.
        const qsizetype sx = m_bytes.lastIndexOf("startxref");
        const qsizetype xref = m_bytes.mid(sx + 9, 24).trimmed().split('\n').first().toLongLong();
        QList<QByteArray> lines = m_bytes.mid(xref).split('\n');
        const QList<QByteArray> head = lines.value(1).split(' ');
        const int count = head.value(1).toInt();
        // Starts at 1 because entry 0 heads the list of free objects and names no object.
        for (int n = 1; n < count; ++n) {
            const QList<QByteArray> entry = lines.value(2 + n).split(' ');
            if (entry.value(2) == "n")
                m_offsets[n] = entry.value(0).toLongLong();
        }
        m_xref = xref;
        // The trailer is searched from the table onward, so an earlier "trailer" in the file is
        // not taken.
        const QByteArray trailer = m_bytes.mid(m_bytes.indexOf("trailer", xref));
        m_root = reference(trailer, "/Root");
    }

    // Every offset in the table starts its own object, and every reference names one.
    bool wellFormed(QString *why) const
    {
        // Only generation 0 is accepted: an object at its offset must begin "n 0 obj".
        for (auto it = m_offsets.cbegin(); it != m_offsets.cend(); ++it) {
            if (!m_bytes.mid(it.value()).startsWith(QByteArray::number(it.key()) + " 0 obj")) {
                *why = QStringLiteral("object %1 not at its offset").arg(it.key());
                return false;
            }
            // The look-behind keeps a reference from starting inside a number (the "5 0 R" in "1.5
            // 0 R"), and the word boundary keeps "R" from being the start of a longer operator.
            static const QRegularExpression ref(QStringLiteral("(?<![\\d.])(\\d+) 0 R\\b"));
            // Only the dictionary is searched, so stream bytes that happen to look like "n 0 R"
            // name nothing.
            const QString text = QString::fromLatin1(dictionary(it.key()));
            for (auto m = ref.globalMatch(text); m.hasNext();) {
                const int n = m.next().captured(1).toInt();
                if (!m_offsets.contains(n)) {
                    *why = QStringLiteral("object %1 names missing object %2").arg(it.key()).arg(n);
                    return false;
                }
            }
        }
        // The catalog named by the trailer's /Root must be one of the objects in the table.
        return m_offsets.contains(m_root);
    }

    // Follows /Root to /Pages and lists the references in its /Kids array, in order, up to the
    // first ']'.
    QList<int> pages() const
    {
        QList<int> kids;
        const QByteArray tree = dictionary(reference(dictionary(m_root), "/Pages"));
        static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        const QString list = QString::fromLatin1(tree.mid(tree.indexOf("/Kids")));
        for (auto m = ref.globalMatch(list.left(list.indexOf(']'))); m.hasNext();)
            kids << m.next().captured(1).toInt();
        return kids;
    }

    // The object's text up to its stream data.
    QByteArray dictionary(int n) const
    {
        const QByteArray all = object(n);
        const qsizetype stream = all.indexOf("stream\n");
        return stream < 0 ? all : all.left(stream);
    }

    // What a page draws (text and lines, where they go) with what differs from one file to another
    // left out: the names of the fonts, the glyph numbers of their subsets (each glyph string is
    // read back as the characters it shows) and how often the writer repeats the pen and colour
    // it already set. `flat`: each drawing goes with the whole transform it is drawn under, and
    // how the writer nests its saved states (which depends on the page drawn before) is left out.
    QByteArray normalisedContent(int page, bool flat = false) const
    {
        // A stack of transforms, one per saved state; the identity at its bottom stands for the
        // page itself.
        QList<QTransform> transforms = {QTransform()};
        const int contents = reference(dictionary(page), "/Contents");
        const QByteArray all = object(contents);
        // /Length is read as an indirect object whose second line holds the number.
        const int length = object(reference(all, "/Length")).split('\n').value(1).trimmed().toInt();
        // The 7 skips "stream\n"; the data is the zlib stream of a FlateDecode content.
        const QByteArray compressed = all.mid(all.indexOf("stream\n") + 7, length);
        // qUncompress wants four big-endian bytes of expected size before the zlib data; 0x10 in
        // the second byte makes 0x00100000, 1,048,576 bytes.
        QByteArray sized(4, '\0');
        sized[1] = 0x10; // a first guess of 1 MB; the buffer grows if needed
        static const QRegularExpression font(QStringLiteral("/F\\d+ "));
        static const QRegularExpression glyphs(QStringLiteral("<([0-9A-Fa-f]*)>"));
        // A line is kept only if its last token is one of these operators, so colour, pen width
        // and graphics-state lines are all dropped.
        static const QStringList drawing = {QStringLiteral("Td"), QStringLiteral("Tj"), QStringLiteral("TJ"),
            QStringLiteral("Tm"), QStringLiteral("Tf"), QStringLiteral("cm"), QStringLiteral("re"),
            QStringLiteral("m"), QStringLiteral("l"), QStringLiteral("c"), QStringLiteral("f"),
            QStringLiteral("f*"), QStringLiteral("S")};
        // Saved states that draw nothing are left out with the moves made in them.
        QList<QStringList> frames = {{}};
        const QMap<QString, QMap<int, QString>> fonts = fontsOf(page);
        const QMap<int, QString> *current = nullptr;
        const QStringList lines
            = QString::fromLatin1(qUncompress(sized + compressed)).split(QLatin1Char('\n'));
        for (QString line : lines) {
            // Each font choice selects the glyph map that later glyph strings are read through; a
            // font not among the page's resources leaves no map, and its glyphs read "?".
            static const QRegularExpression choice(QStringLiteral("/(F\\d+) [\\d.]+ Tf"));
            const auto chosen = choice.match(line);
            if (chosen.hasMatch()) {
                const auto f = fonts.constFind(chosen.captured(1));
                current = f == fonts.cend() ? nullptr : &f.value();
            }
            // A line made only of q and Q tokens: saved states opened or closed, nothing drawn.
            static const QRegularExpression states(QStringLiteral("^[qQ]( [qQ])*$"));
            // In flat mode q pushes a copy of the current transform and Q pops one; a Q with only
            // the page's own transform left makes the page "unbalanced".
            if (flat && states.match(line).hasMatch()) {
                for (const QString &op : line.split(QLatin1Char(' '))) {
                    if (op == QLatin1String("q"))
                        transforms.append(transforms.last());
                    else if (transforms.size() > 1)
                        transforms.removeLast();
                    else
                        return "unbalanced";
                }
                continue;
            }
            // The cm line itself is not kept: its matrix is multiplied in front of the current
            // transform, as PDF does, and shows up in the prefix of each later drawing.
            if (flat && line.endsWith(QLatin1String(" cm"))) {
                const QStringList m = line.split(QLatin1Char(' '));
                if (m.size() == 7) {
                    transforms.last() = QTransform(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(),
                                            m[3].toDouble(), m[4].toDouble(), m[5].toDouble())
                        * transforms.last();
                }
                continue;
            }
            // Otherwise q opens a frame of kept lines and Q closes it; the frame is put back,
            // wrapped in q and Q, only if it holds a line other than a cm, so empty saves and
            // their moves vanish.
            if (states.match(line).hasMatch()) {
                for (const QString &op : line.split(QLatin1Char(' '))) {
                    if (op == QLatin1String("q")) {
                        frames.append(QStringList());
                        continue;
                    }
                    const QStringList frame = frames.takeLast();
                    // Taking the last frame left none open: a Q closed the page's own frame.
                    if (frames.isEmpty())
                        return "unbalanced";
                    if (std::any_of(frame.cbegin(), frame.cend(),
                            [](const QString &l) { return !l.endsWith(QLatin1String(" cm")); }))
                        frames.last() << QStringLiteral("q") << frame << QStringLiteral("Q");
                }
                continue;
            }
            if (!drawing.contains(line.section(QLatin1Char(' '), -1)))
                continue;
            line.replace(font, QStringLiteral("/F "));
            QString kept;
            qsizetype at = 0;
            // Each glyph string is read four hex digits at a time, each a 16-bit glyph number;
            // "<00030004>" gives glyphs 3 and 4 and is written back as "(" plus their characters
            // plus ")".
            for (auto m = glyphs.globalMatch(line); m.hasNext();) {
                const auto g = m.next();
                QString shown;
                const QString hex = g.captured(1);
                for (qsizetype h = 0; h + 4 <= hex.size(); h += 4) {
                    const int glyph = hex.mid(h, 4).toInt(nullptr, 16);
                    shown
                        += current && current->contains(glyph) ? current->value(glyph) : QStringLiteral("?");
                }
                kept += line.mid(at, g.capturedStart() - at) + QLatin1Char('(') + shown + QLatin1Char(')');
                at = g.capturedEnd();
            }
            // With flat, each drawing line starts with the six numbers of the whole transform it
            // is drawn under.
            if (flat) {
                const QTransform &t = transforms.last();
                kept.prepend(QStringLiteral("[%1 %2 %3 %4 %5 %6] ")
                                 .arg(t.m11())
                                 .arg(t.m12())
                                 .arg(t.m21())
                                 .arg(t.m22())
                                 .arg(t.dx())
                                 .arg(t.dy()));
            }
            frames.last() << kept + line.mid(at);
        }
        return frames.first().join(QLatin1Char('\n')).toLatin1();
    }

    // The page's fonts by resource name: for each, the characters its glyphs stand for.
    QMap<QString, QMap<int, QString>> fontsOf(int page) const
    {
        QMap<QString, QMap<int, QString>> fonts;
        const QByteArray resources = dictionary(reference(dictionary(page), "/Resources"));
        const qsizetype at = resources.indexOf("/Font");
        const QString list = QString::fromLatin1(resources.mid(at, resources.indexOf(">>", at) - at));
        static const QRegularExpression entry(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
        static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
        for (auto m = entry.globalMatch(list); m.hasNext();) {
            const auto e = m.next();
            const QByteArray cmap = object(reference(dictionary(e.captured(2).toInt()), "/ToUnicode"));
            QMap<int, QString> &glyphs = fonts[e.captured(1)];
            bool inRange = false;
            for (const QByteArray &raw : cmap.split('\n')) {
                const QString line = QString::fromLatin1(raw);
                // A bfchar section maps one glyph per line; a bfrange section maps a run of glyphs
                // per line.
                if (line.endsWith(QLatin1String("beginbfrange"))
                    || line.endsWith(QLatin1String("beginbfchar"))) {
                    inRange = line.endsWith(QLatin1String("beginbfrange"));
                    continue;
                }
                QList<int> codes;
                for (auto h = hex.globalMatch(line); h.hasNext();)
                    codes << h.next().captured(1).toInt(nullptr, 16);
                // Skips lines without two codes, such as section ends and counts.
                if (codes.size() < 2 || !line.startsWith(QLatin1Char('<')))
                    continue;
                // "<0003> <0020>" maps glyph 3 to the character 0x20.
                if (!inRange) {
                    glyphs[codes[0]] = QChar(codes[1]);
                } else if (line.contains(QLatin1Char('['))) {
                    for (int g = codes[0]; g <= codes[1] && g - codes[0] + 2 < codes.size(); ++g)
                        glyphs[g] = QChar(codes[g - codes[0] + 2]);
                } else if (codes.size() >= 3) {
                    for (int g = codes[0]; g <= codes[1]; ++g)
                        glyphs[g] = QChar(codes[2] + g - codes[0]);
                }
            }
        }
        return fonts;
    }

    // The /MediaBox entry with its brackets, compared as text by the slots.
    QByteArray mediaBox(int page) const
    {
        const QByteArray d = dictionary(page);
        const qsizetype at = d.indexOf("/MediaBox");
        return d.mid(at, d.indexOf(']', at) - at + 1);
    }

    // Subset fonts carry a tag of six capitals and a '+' before their name; one tag is collected
    // for each object whose dictionary has one.
    QStringList subsetTags() const
    {
        static const QRegularExpression tag(QStringLiteral("/FontName /([A-Z]{6})\\+"));
        QStringList tags;
        for (auto it = m_offsets.cbegin(); it != m_offsets.cend(); ++it) {
            const auto m = tag.match(QString::fromLatin1(dictionary(it.key())));
            if (m.hasMatch())
                tags << m.captured(1);
        }
        return tags;
    }

private:
    // An object runs to the next larger offset in the table, or to the table for the last one; an
    // object not in the table reads as empty.
    QByteArray object(int n) const
    {
        if (!m_offsets.contains(n))
            return {};
        qsizetype end = m_xref;
        for (qsizetype o : m_offsets) {
            if (o > m_offsets[n] && o < end)
                end = o;
        }
        return m_bytes.mid(m_offsets[n], end - m_offsets[n]);
    }

    // The first "n 0 R" within 32 bytes of the key; a missing key or a value that is no reference
    // gives 0, and since the table never lists object 0 that reads as an empty object.
    static int reference(const QByteArray &text, const char *key)
    {
        static const QRegularExpression ref(QStringLiteral("^\\s*(\\d+) 0 R"));
        const qsizetype at = text.indexOf(key);
        if (at < 0)
            return 0;
        return ref.match(QString::fromLatin1(text.mid(at + qstrlen(key), 32))).captured(1).toInt();
    }

    QByteArray m_bytes;
    // Object number to byte offset, in-use entries only.
    QMap<int, qsizetype> m_offsets;
    // The table's own offset, which ends the last object.
    qsizetype m_xref = 0;
    int m_root = 0;
};

// A PDF as the pager writes it: `pages` pages with their number written large, A4 either way.
QByteArray writtenPdf(const QString &name, int pages, bool landscape)
{
    // At 1440 dots per inch the painter works in twips, as the pager does, on A4 without margins.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
            landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        for (int p = 0; p < pages; ++p) {
            if (p > 0)
                writer.newPage();
            painter.setFont(QFont(QStringLiteral("Liberation Sans"), 40));
            // The "ñ" puts a character outside ASCII through the ToUnicode maps; the rectangle
            // grows an inch a page, so no two pages draw alike.
            painter.drawText(QPointF(1440, 2880), QStringLiteral("%1 página %2 ñ").arg(name).arg(p + 1));
            painter.drawRect(QRectF(1440, 3600, 1440 * (p + 1), 720));
        }
    }
    return bytes;
}

}

void TstTxPdfMerge::pagesInTheOrderAsked()
{
    const std::vector<QByteArray> files
        = {writtenPdf(QStringLiteral("A"), 3, false), writtenPdf(QStringLiteral("B"), 2, true)};
    QByteArray joined;
    QString error;
    // Each pair is (file, page), both from 0: A's pages 1, 2 and 3 come between B's pages 1 and 2.
    QVERIFY2(TxPdfMerge::merge(files, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, &joined, &error),
        qPrintable(error));

    const PdfFile pdf(joined);
    QString why;
    QVERIFY2(pdf.wellFormed(&why), qPrintable(why));
    const QList<int> pages = pdf.pages();
    QCOMPARE(pages.size(), 5);
    QVERIFY(joined.contains("/Count 5"));
    // A4 in points, 595 by 842, turned for B's landscape pages.
    const QByteArray portrait = "/MediaBox [0 0 595.000000 842.000000]";
    const QByteArray landscape = "/MediaBox [0 0 842.000000 595.000000]";
    const QList<QByteArray> boxes = {portrait, landscape, portrait, landscape, portrait};
    const PdfFile first(files[0]);
    const PdfFile second(files[1]);
    const QList<QByteArray> drawings = {first.normalisedContent(first.pages()[0]),
        second.normalisedContent(second.pages()[0]), first.normalisedContent(first.pages()[1]),
        second.normalisedContent(second.pages()[1]), first.normalisedContent(first.pages()[2])};
    for (int p = 0; p < 5; ++p) {
        QCOMPARE(pdf.mediaBox(pages[p]), boxes[p]);
        QVERIFY(!drawings[p].isEmpty());
        QCOMPARE(pdf.normalisedContent(pages[p]), drawings[p]);
    }
    // Each file's font subset keeps a name of its own.
    const QStringList tags = pdf.subsetTags();
    QVERIFY(tags.size() >= 2);
    // A set as large as the list means no two fonts in the joined file share a tag.
    QCOMPARE(QSet<QString>(tags.cbegin(), tags.cend()).size(), tags.size());
    QVERIFY(joined.contains("/Creator"));
    QVERIFY(joined.endsWith("%%EOF\n"));
}

void TstTxPdfMerge::unreadableInputRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = writtenPdf(QStringLiteral("A"), 1, false);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a PDF") << QByteArray("hola, esto no es un PDF\n");
    QTest::newRow("cut in half") << good.left(good.size() / 2);
    // Everything from the last "startxref" on is replaced by an offset past the end of the file.
    QTest::newRow("table past the end")
        << QByteArray(good).replace(good.mid(good.lastIndexOf("startxref")), "startxref\n99999999\n%%EOF\n");
    // One table entry is moved two bytes, so the object is no longer at the offset given for it.
    QTest::newRow("table pointing into an object")
        << QByteArray(good).replace("0000000015 00000 n", "0000000017 00000 n");
}

// What the joiner cannot read is refused with a reason; nothing is written half.
void TstTxPdfMerge::unreadableInputRefused()
{
    QFETCH(QByteArray, bytes);
    // A failed merge must leave the output buffer as it found it.
    QByteArray joined = "previous";
    QString error;
    // The good file comes first, so the bad second one is met after something has been read.
    QVERIFY(!TxPdfMerge::merge(
        {writtenPdf(QStringLiteral("A"), 1, false), bytes}, {{0, 0}, {1, 0}}, &joined, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(joined, QByteArray("previous"));
}

namespace {

// Every page of `file` is the page of `reference` in its place (see normalisedContent for `flat`).
void samePages(const QString &file, const QString &reference, int pages, bool flat)
{
    QFile a(file);
    QFile b(reference);
    // Each page is compared through normalisedContent, so font names, subset glyph numbers and
    // repeated pen settings may differ between the two files.
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const PdfFile drawn(a.readAll());
    const PdfFile single(b.readAll());
    QString why;
    QVERIFY2(drawn.wellFormed(&why), qPrintable(why));
    QCOMPARE(drawn.pages().size(), pages);
    QCOMPARE(single.pages().size(), pages);
    for (int p = 0; p < pages; ++p) {
        QVERIFY2(drawn.normalisedContent(drawn.pages()[p], flat)
                == single.normalisedContent(single.pages()[p], flat),
            qPrintable(QStringLiteral("page %1").arg(p + 1)));
    }
}

}

void TstTxPdfMerge::threadsDrawWhatOneThreadDraws_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("pieceCharacters");
    QTest::newRow("two threads") << 2 << 800;
    // With 600-character pieces there are enough pieces for all eight threads to have work.
    QTest::newRow("as many threads as pieces allow") << 8 << 600;
    // A single piece leaves nothing to share, so four threads draw as one.
    QTest::newRow("one piece: one thread") << 4 << INT_MAX;
}

// Every page of the PDF drawn on several threads is the page one thread draws, in its place,
// header and page fields included.
void TstTxPdfMerge::threadsDrawWhatOneThreadDraws()
{
    QFETCH(int, threads);
    QFETCH(int, pieceCharacters);
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(100, 18), TxCodecs::Rtf, false));
    DocumentosLargos::writeHeaderWithFields(doc);

    const TxPager pager(doc.content(), pieceCharacters);
    QVERIFY2(pager.pageCount() >= 16, qPrintable(QString::number(pager.pageCount())));
    QTemporaryDir dir;
    const QString many = dir.filePath(QStringLiteral("hilos.pdf"));
    const QString one = dir.filePath(QStringLiteral("uno.pdf"));
    QVERIFY(pager.printToPdf(many, 1, -1, nullptr, threads));
    QVERIFY(pager.printToPdf(one, 1, -1, nullptr, 1));
    samePages(many, one, pager.pageCount(), false);
    QFile a(many);
    QFile b(one);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const PdfFile joined(a.readAll());
    const PdfFile single(b.readAll());
    // Pieces drawn apart bring font subsets of their own, so the joined file has more tags than
    // the file one thread wrote.
    if (pieceCharacters < INT_MAX)
        QVERIFY(joined.subsetTags().size() > single.subsetTags().size()); // drawn apart indeed
}

void TstTxPdfMerge::drawnWhileLaidOut_data()
{
    QTest::addColumn<bool>("header"); // "Página n de N"
    // With -1 the growing pager is given 0, no count known.
    QTest::addColumn<int>("expectedOffBy"); // the count known beforehand, off by this; none if -1
    QTest::addColumn<int>("pieceCharacters");
    QTest::newRow("no header") << false << -1 << 700;
    QTest::newRow("no header, longer pieces") << false << -1 << 2500;
    QTest::newRow("page count known") << true << 0 << 700;
    QTest::newRow("page count not known yet: drawn after") << true << -1 << 700;
    QTest::newRow("page count known wrong: drawn again") << true << 5 << 700;
}

// A PDF exported while its pages are still being laid out has every page one thread draws from
// the finished layout, page-count fields included, and leaves the pager laid out whole.
void TstTxPdfMerge::drawnWhileLaidOut()
{
    QFETCH(bool, header);
    QFETCH(int, expectedOffBy);
    QFETCH(int, pieceCharacters);
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(100, 18), TxCodecs::Rtf, false));
    if (header)
        DocumentosLargos::writeHeaderWithFields(doc);
    const TxPager whole(doc.content(), pieceCharacters);
    QVERIFY2(whole.pageCount() >= 16, qPrintable(QString::number(whole.pageCount())));
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("uno.pdf"));
    QVERIFY(whole.printToPdf(one, 1, -1, nullptr, 1));

    // With 20 pages laid out whole, an offset of 5 tells the growing pager to expect 25.
    const int expected = expectedOffBy < 0 ? 0 : whole.pageCount() + expectedOffBy;
    const auto growing = TxPager::growing(doc.content(), expected, pieceCharacters);
    QVERIFY(growing->layOutMore()); // a piece laid out before, as for the first page on screen
    const QString drawn = dir.filePath(QStringLiteral("a la vez.pdf"));
    QString error;
    // Three threads draw while the rest of the body is still being laid out.
    QVERIFY2(growing->layOutToPdf(drawn, &error, 3), qPrintable(error));
    QVERIFY(growing->laidOut());
    QCOMPARE(growing->pageCount(), whole.pageCount());
    // Compared flat: how saved states nest depends on the page drawn before, which differs when
    // pages are drawn apart.
    samePages(drawn, one, whole.pageCount(), true);
}

// "Exportar PDF" of a long document breaks its pages where the preview and the printer do, which
// lay it out whole first.
void TstTxPdfMerge::exportBreaksPagesAsPreviewDoes()
{
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(800, 18), TxCodecs::Rtf, false));
    // The body is longer than two pieces of the default size, so the export lays it out in more
    // than one piece.
    QVERIFY(doc.content().body->characterCount() > 2 * TxPager::DefaultPieceCharacters);
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("exportado.pdf"));
    QVERIFY(doc.exportPdf(exported, Progress::none()));
    // A pager with the default piece size, as the preview uses, drawn by one thread as the
    // reference.
    const TxPager preview(doc.content());
    const QString one = dir.filePath(QStringLiteral("vista.pdf"));
    QVERIFY(preview.printToPdf(one, 1, -1, nullptr, 1));
    QCOMPARE(doc.pageCount(), preview.pageCount());
    samePages(exported, one, preview.pageCount(), true);
}

void TstTxPdfMerge::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("whileLaidOut");
    QTest::newRow("laid out, drawn on threads") << false;
    QTest::newRow("drawn on threads while laid out") << true;
}

// The disk fills as the joined pieces are written: the PDF is refused, and the good file that had
// the name is left whole, with nothing beside it.
void TstTxPdfMerge::fullDiskKeepsTheOldFile()
{
    QFETCH(bool, whileLaidOut);
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(100, 18), TxCodecs::Rtf, false));
    QTemporaryDir dir;
    const QString room = dir.filePath(QStringLiteral("con sitio.pdf"));
    const QString path = dir.filePath(QStringLiteral("informe.pdf"));
    const QByteArray old = "el informe de ayer\n";
    QFile oldFile(path);
    QVERIFY(oldFile.open(QIODevice::WriteOnly) && oldFile.write(old) == old.size());
    oldFile.close();
    // Both ways draw on three threads with 800-character pieces, so the failure comes while
    // joining the pieces.
    const auto write = [&](const QString &to, QString *error) {
        if (!whileLaidOut)
            return TxPager(doc.content(), 800).printToPdf(to, 1, -1, error, 3);
        return TxPager::growing(doc.content(), 0, 800)->layOutToPdf(to, error, 3);
    };
    // Written once with room, to learn how many bytes the PDF takes.
    QVERIFY(write(room, nullptr));
    QString error;
    {
        // One byte short of the PDF just written, so writing it again must fail; the disk is given
        // back when the block ends.
        DiscoLleno full(QFileInfo(room).size() - 1);
        QVERIFY(full.puesto());
        QVERIFY(!write(path, &error));
    }
    // The message names the path asked for, not any temporary file beside it.
    QCOMPARE(error, QStringLiteral("No se puede escribir el archivo \"%1\".").arg(path));
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QCOMPARE(oldFile.readAll(), old);
    // Only the file written with room and the untouched old file remain: nothing half written is
    // left under another name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList {QStringLiteral("con sitio.pdf"), QStringLiteral("informe.pdf")}));
}

QTEST_MAIN(TstTxPdfMerge)
#include "tst_txpdfmerge.moc"
