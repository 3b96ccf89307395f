// Long bodies laid out in pieces: the pages they make are the pages of one layout, documents
// past the fixed-point limit of a single layout paginate and print, and the page-number and
// page-count fields show the right numbers on every page.
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxTextDocument.h"
#include "platform/tx/TxTwips.h"
#include "tests/support/DocumentosLargos.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QtTest>
#include <climits>

class TstTxPagerTramos : public QObject
{
    Q_OBJECT

private slots:
    void piecesLayOutLikeOneLayout_data();
    void piecesLayOutLikeOneLayout();
    void quartersLayOutLikeOneGo();
    void tablePiecesLoseNoRow_data();
    void tablePiecesLoseNoRow();
    void countMatchesThePages_data();
    void countMatchesThePages();
    void picturesShowInTheirPiece_data();
    void picturesShowInTheirPiece();
    void beyondTwoThousandPages_data();
    void beyondTwoThousandPages();
    void pageFieldsShowEachPage_data();
    void pageFieldsShowEachPage();
    void tooLongForAnyLayout_data();
    void tooLongForAnyLayout();
};

namespace {

constexpr double Zoom = 0.25;

int countPdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

QString lines(int from, int to, const QString &end = QStringLiteral("\r\n"))
{
    QString text;
    for (int i = from; i <= to; ++i)
        text += QStringLiteral("Línea %1 del cuerpo del documento de la obra").arg(i) + end;
    return text;
}

void fill(TxDocument &doc, const QString &kind)
{
    if (kind == QLatin1String("paragraphs")) {
        doc.setSelText(lines(1, 400));
    } else if (kind == QLatin1String("right-aligned paragraphs")) {
        doc.setSelText(lines(1, 400));
        doc.setSelStart(0);
        doc.setSelLength(-1);
        doc.setAlignment(Tx::AlignRight);
    } else
        QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(14, 18), TxCodecs::Rtf, false));
}

// The page of `doc` on `literal`: a document read from RTF takes that format's own defaults.
void samePage(TxDocument &literal, const TxDocument &doc)
{
    literal.setPageWidth(doc.pageWidth());
    literal.setPageHeight(doc.pageHeight());
    literal.setPageMarginL(doc.pageMarginL());
    literal.setPageMarginT(doc.pageMarginT());
    literal.setPageMarginR(doc.pageMarginR());
    literal.setPageMarginB(doc.pageMarginB());
    literal.setHeaderFooterPosition(Tx::HfHeader, doc.headerFooterPosition(Tx::HfHeader));
}

}

void TstTxPagerTramos::piecesLayOutLikeOneLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("pieceCharacters");
    QTest::newRow("paragraphs, small pieces") << "paragraphs" << 700;
    QTest::newRow("paragraphs, a piece of a few pages") << "paragraphs" << 6000;
    // A piece's first paragraph keeps its own format: Qt's copy of a stretch of a document leaves
    // out the format of the paragraph the stretch begins with.
    QTest::newRow("right-aligned paragraphs, small pieces") << "right-aligned paragraphs" << 700;
}

// Pieces of any size give the pages one layout of the whole body gives, drawn alike.
void TstTxPagerTramos::piecesLayOutLikeOneLayout()
{
    QFETCH(QString, kind);
    QFETCH(int, pieceCharacters);
    TxDocument doc;
    fill(doc, kind);
    DocumentosLargos::writeHeaderWithFields(doc);
    const TxPager whole(doc.content(), INT_MAX);
    const TxPager pieces(doc.content(), pieceCharacters);
    QVERIFY(whole.pageCount() >= 5);
    QCOMPARE(pieces.pageCount(), whole.pageCount());
    for (int p = 1; p <= whole.pageCount(); ++p)
        QVERIFY2(pieces.renderPage(p, Zoom) == whole.renderPage(p, Zoom), qPrintable(QString::number(p)));
}

namespace {
// A piece as the pager lays it out: the body copied, in twips, on A4 pages.
std::unique_ptr<QTextDocument> pieceOf(const QTextDocument *body)
{
    std::unique_ptr<QTextDocument> piece = TxTextDocument::copyOf(body);
    TxTwips::attach(piece.get());
    piece->setPageSize(QSizeF(11906, 16838));
    return piece;
}

// Where every paragraph (in cells too) stands, with its lines, and where every table stands.
QStringList placesOf(const QTextDocument &doc)
{
    QStringList places;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        places << QStringLiteral("%1: %2,%3 %4x%5 (%6)")
                      .arg(b.position())
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(b.layout() ? b.layout()->lineCount() : -1);
    }
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        const QRectF r = layout->frameBoundingRect(frame);
        places << QStringLiteral("tabla %1: %2 %3").arg(frame->firstPosition()).arg(r.y()).arg(r.height());
    }
    places << QStringLiteral("%1 páginas").arg(doc.pageCount());
    return places;
}
} // namespace

// A piece laid out a quarter at a time, the window's events handled in between, stands where
// one laid out in a go does: Qt's layout goes on from where it was left.
void TstTxPagerTramos::quartersLayOutLikeOneGo()
{
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(14, 18), TxCodecs::Rtf, false));
    doc.setSelStart(doc.textLength());
    doc.setSelText(lines(1, 300));
    const QTextDocument *body = doc.part(TxDocument::Body);

    const std::unique_ptr<QTextDocument> inAGo = pieceOf(body);
    inAGo->documentLayout()->documentSize();
    const std::unique_ptr<QTextDocument> inQuarters = pieceOf(body);
    const QTextBlock quarterWay = inQuarters->findBlock(inQuarters->characterCount() / 4);
    const QTextBlock last = inQuarters->lastBlock();
    QList<int> told;
    bool quarterLaidAfterFirst = false;
    bool lastLaidAfterFirst = true;
    QVERIFY(TxPager::layOutByQuarters(*inQuarters, [&](int quarter) {
        if (quarter == 1) {
            quarterLaidAfterFirst = quarterWay.layout() && quarterWay.layout()->lineCount() > 0;
            lastLaidAfterFirst = last.layout() && last.layout()->lineCount() > 0;
        }
        told << quarter;
        QCoreApplication::processEvents();
        return true;
    }));
    QCOMPARE(told, (QList<int> {0, 1, 2, 3}));
    QVERIFY2(quarterLaidAfterFirst, "the first quarter laid nothing out");
    QVERIFY2(!lastLaidAfterFirst, "the first quarter laid the whole piece out");
    inQuarters->documentLayout()->documentSize();
    QCOMPARE(placesOf(*inQuarters), placesOf(*inAGo));

    // Stopped after a quarter: no more is asked of it.
    const std::unique_ptr<QTextDocument> stopped = pieceOf(body);
    told.clear();
    QVERIFY(!TxPager::layOutByQuarters(*stopped, [&](int quarter) {
        told << quarter;
        return quarter < 1;
    }));
    QCOMPARE(told, (QList<int> {0, 1}));
}

void TstTxPagerTramos::tablePiecesLoseNoRow_data()
{
    QTest::addColumn<int>("pieceCharacters");
    QTest::addColumn<int>("inTurnWith"); // the size of every other piece, if another
    QTest::newRow("small pieces") << 800 << 0;
    QTest::newRow("pieces of about a page") << 1500 << 0;
    QTest::newRow("pieces of a few pages") << 4000 << 0;
    // A preview's pieces are smaller than a print's, and both may lay out the same pages.
    QTest::newRow("sizes in turn") << 800 << 4000;
}

// Where one piece hands over to the next inside a page, both are drawn on it: the rows above the
// join belong to the piece ending there. Joins may move a line by a pixel, so each page is
// compared by the ink on it, not pixel by pixel.
void TstTxPagerTramos::tablePiecesLoseNoRow()
{
    QFETCH(int, pieceCharacters);
    QFETCH(int, inTurnWith);
    TxDocument doc;
    fill(doc, QStringLiteral("tables"));
    const TxPager whole(doc.content(), INT_MAX);
    const std::unique_ptr<TxPager> growing = TxPager::growing(doc.content(), 0, pieceCharacters);
    for (int laid = 1; growing->layOutMore(); ++laid) {
        if (inTurnWith > 0)
            growing->setPieceCharacters(laid % 2 ? inTurnWith : pieceCharacters);
    }
    const TxPager &pieces = *growing;
    QCOMPARE(pieces.pageCount(), whole.pageCount());
    const auto ink = [](const QImage &page) {
        qint64 dark = 0;
        const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < gray.height(); ++y) {
            const uchar *line = gray.constScanLine(y);
            for (int x = 0; x < gray.width(); ++x)
                dark += line[x] < 160;
        }
        return dark;
    };
    for (int p = 1; p <= whole.pageCount(); ++p) {
        const qint64 expected = ink(whole.renderPage(p, 0.5));
        const qint64 shown = ink(pieces.renderPage(p, 0.5));
        QVERIFY2(qAbs(shown - expected) <= expected / 50,
            qPrintable(
                QStringLiteral("page %1: %2 dark pixels, %3 in one layout").arg(p).arg(shown).arg(expected)));
    }
}

void TstTxPagerTramos::countMatchesThePages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("pieceCharacters");
    QTest::newRow("paragraphs, small pieces") << "paragraphs" << 700;
    QTest::newRow("tables, small pieces") << "tables" << 800;
    QTest::newRow("tables, pieces of about a page") << "tables" << 1500;
}

// A count that lets each piece go once laid out gives the page count and the pieces' starts of
// a pager that keeps its pages.
void TstTxPagerTramos::countMatchesThePages()
{
    QFETCH(QString, kind);
    QFETCH(int, pieceCharacters);
    TxDocument doc;
    fill(doc, kind);
    const TxPager pages(doc.content(), pieceCharacters);
    const TxPager::Count counted = TxPager::count(doc.content(), pieceCharacters);
    const std::vector<TxInicioTramo> starts = pages.pieceStarts();
    QVERIFY(starts.size() >= 3);
    QCOMPARE(counted.pages, pages.pageCount());
    QCOMPARE(counted.starts.size(), starts.size());
    for (size_t k = 0; k < starts.size(); ++k) {
        QCOMPARE(counted.starts[k].position, starts[k].position);
        QCOMPARE(counted.starts[k].page, starts[k].page);
        QCOMPARE(counted.starts[k].startY, starts[k].startY);
    }
}

void TstTxPagerTramos::picturesShowInTheirPiece_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("at"); // where in the body the picture goes, as a share of its length
    QTest::newRow("paragraph of the first piece") << "paragraphs" << 0.0;
    QTest::newRow("paragraph far down") << "paragraphs" << 0.8;
    QTest::newRow("table cell far down") << "tables" << 0.8;
}

// A piece carries the pictures its own text shows, wherever the piece starts in the body: the
// page with the picture shows it, in pieces as in one layout, and no other page does.
void TstTxPagerTramos::picturesShowInTheirPiece()
{
    QFETCH(QString, kind);
    QFETCH(double, at);
    QTemporaryDir dir;
    const QString file = DocumentosLargos::blackInchPicture(dir.path());
    QVERIFY(!file.isEmpty());
    TxDocument doc;
    fill(doc, kind);
    const QTextDocument &body = *doc.content().body;
    int position = body.findBlock(int(at * body.characterCount())).position();
    if (kind == QLatin1String("tables")) {
        const QList<QTextFrame *> tables = body.rootFrame()->childFrames();
        const auto past = std::find_if(tables.cbegin(), tables.cend(),
            [position](const QTextFrame *t) { return t->firstPosition() >= position; });
        QVERIFY(past != tables.cend());
        position = (*past)->firstPosition();
    }
    QVERIFY(doc.objects().insertAsChar(Tx::ObjectImage, file, position, 100, 100));

    // A square of solid ink a third of an inch wide: no letter at this zoom has one.
    const auto showsPicture = [](const QImage &page) {
        const int side = int(96 * Zoom / 3);
        const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
        std::vector<int> run(size_t(gray.width()), 0); // dark pixels straight up from each one
        for (int y = 0; y < gray.height(); ++y) {
            const uchar *line = gray.constScanLine(y);
            int across = 0;
            for (int x = 0; x < gray.width(); ++x) {
                run[size_t(x)] = line[x] < 40 ? run[size_t(x)] + 1 : 0;
                across = run[size_t(x)] >= side ? across + 1 : 0;
                if (across >= side)
                    return true;
            }
        }
        return false;
    };
    const TxPager whole(doc.content(), INT_MAX);
    const TxPager pieces(doc.content(), 800);
    QCOMPARE(pieces.pageCount(), whole.pageCount());
    QList<int> expected;
    QList<int> shown;
    for (int p = 1; p <= whole.pageCount(); ++p) {
        if (showsPicture(whole.renderPage(p, Zoom)))
            expected << p;
        if (showsPicture(pieces.renderPage(p, Zoom)))
            shown << p;
    }
    QCOMPARE(expected.size(), 1);
    QCOMPARE(shown, expected);
}

void TstTxPagerTramos::beyondTwoThousandPages_data()
{
    QTest::addColumn<bool>("pageBreaks");
    QTest::newRow("a page break before each paragraph") << true;
    QTest::newRow("continuous text") << false;
}

// Past about 1,990 A4 pages one layout in twips overflows; the pieces do not.
void TstTxPagerTramos::beyondTwoThousandPages()
{
    QFETCH(bool, pageBreaks);
    constexpr int Pages = 2040;
    TxDocument doc;
    // Read from a file, as a long report is: the editor's own layout of the text is not asked for.
    if (pageBreaks) {
        QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\r\n";
        for (int i = 1; i <= Pages; ++i)
            rtf += "\\pard" + QByteArray(i > 1 ? "\\pagebb " : " ")
                + lines(i, i, QString()).toLatin1().replace("\xed", "\\'ed") + "\\par\r\n";
        QVERIFY(doc.loadFromMemory(rtf + "}", TxCodecs::Rtf, false));
    } else {
        QVERIFY(doc.loadFromMemory(lines(1, Pages * 64).toUtf8(), TxCodecs::Text, false));
    }
    DocumentosLargos::writeHeaderWithFields(doc);
    const auto pager = doc.pager();
    QVERIFY(!pager->tooLong());
    if (pageBreaks)
        QCOMPARE(pager->pageCount(), Pages);
    else
        QVERIFY(pager->pageCount() > Pages);
    const int last = pager->pageCount();

    // The last page is page N of N, and with a page break before each paragraph it shows the last line.
    TxDocument literal;
    if (pageBreaks)
        QVERIFY(literal.loadFromMemory("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "
                + lines(Pages, Pages, QString()).toLatin1().replace("\xed", "\\'ed") + "\\par}",
            TxCodecs::Rtf, false));
    samePage(literal, doc);
    literal.setHeaderFooterKinds(1);
    literal.setHeaderFooterPosition(Tx::HfHeader, doc.headerFooterPosition(Tx::HfHeader));
    literal.activateHeaderFooter(Tx::HfHeader);
    literal.setSelText(QStringLiteral("Página %1 de %1").arg(last));
    literal.activateHeaderFooter(Tx::HfBody);
    const QImage expected = literal.pager()->renderPage(1, Zoom);
    const QImage shown = pager->renderPage(last, Zoom);
    const int bodyTop = int(pager->bodyRect().top() * Zoom / 15);
    const int lineBottom = bodyTop + int(400 * Zoom / 15);
    QCOMPARE(shown.copy(0, 0, shown.width(), bodyTop), expected.copy(0, 0, expected.width(), bodyTop));
    if (pageBreaks)
        QCOMPARE(
            shown.copy(0, 0, shown.width(), lineBottom), expected.copy(0, 0, expected.width(), lineBottom));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largo.pdf"));
    QVERIFY(doc.save(path, 0, TxCodecs::Pdf));
    QCOMPARE(countPdfPages(path), last);
}

void TstTxPagerTramos::pageFieldsShowEachPage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("paragraphs") << "paragraphs";
    QTest::newRow("tables") << "tables";
}

// The header reads "Página n de N" on each page, drawn from the fields.
void TstTxPagerTramos::pageFieldsShowEachPage()
{
    QFETCH(QString, kind);
    TxDocument doc;
    fill(doc, kind);
    DocumentosLargos::writeHeaderWithFields(doc);
    const TxPager pager(doc.content(), 800);
    const int pages = pager.pageCount();
    QVERIFY(pages >= 5);
    const int bodyTop = int(pager.bodyRect().top() * Zoom / 15);
    for (int p : {1, 2, pages}) {
        TxDocument literal;
        samePage(literal, doc);
        literal.setHeaderFooterKinds(1);
        literal.setHeaderFooterPosition(Tx::HfHeader, doc.headerFooterPosition(Tx::HfHeader));
        literal.activateHeaderFooter(Tx::HfHeader);
        literal.setSelText(QStringLiteral("Página %1 de %2").arg(p).arg(pages));
        const QImage expected = literal.pager()->renderPage(1, Zoom).copy(0, 0, 10000, bodyTop);
        QCOMPARE(pager.renderPage(p, Zoom).copy(0, 0, 10000, bodyTop), expected);
    }
}

void TstTxPagerTramos::tooLongForAnyLayout_data()
{
    QTest::addColumn<bool>("inTable");
    QTest::newRow("one paragraph") << false;
    QTest::newRow("one table row") << true;
}

// A paragraph or a table row no layout can hold is refused with the control's error: the PDF is
// not written, neither blank nor cut short.
void TstTxPagerTramos::tooLongForAnyLayout()
{
    QFETCH(bool, inTable);
    TxDocument doc;
    doc.setSelText(QStringLiteral("antes\n"));
    QTextCursor at(doc.partForView(TxDocument::Body));
    at.movePosition(QTextCursor::End);
    if (inTable)
        at = at.insertTable(1, 2)->cellAt(0, 0).firstCursorPosition();
    // One picture 30 million twips tall (some 1,800 A4 pages) in its paragraph: the layout takes
    // it at once, and it lies past what a layout holds safely, short of where Qt's fixed point
    // overflows. Many lines that tall take Qt's own layout minutes.
    QTextImageFormat tall;
    tall.setName(QStringLiteral("alto.png"));
    tall.setWidth(TxTwips::toFormat(1440));
    tall.setHeight(TxTwips::toFormat(30.0e6));
    at.insertImage(tall);
    QVERIFY(doc.pager()->tooLong());
    QList<int> raised;
    QObject::connect(&doc, &TxDocument::error, &doc, [&](int number, bool *) { raised << number; });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largo.pdf"));
    QVERIFY(!doc.save(path, 0, TxCodecs::Pdf));
    QCOMPARE(raised, QList<int> {Tx::ErrorPdfTooLong});
    QCOMPARE(
        doc.lastErrorMessage(), QStringLiteral("El documento es demasiado extenso para generar el PDF."));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TstTxPagerTramos)
#include "tst_txpagertramos.moc"
