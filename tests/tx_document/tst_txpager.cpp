#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFormat.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxTwips.h"
#include "tests/support/DocumentosLargos.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>
#include <QtTest>

class TstTxPager : public QObject
{
    Q_OBJECT

private slots:
    void headerAndFooterOnEveryPdfPage();
    void pageNumberFieldShowsEachPage();
    void firstPageVariants_data();
    void firstPageVariants();
    void bodyKeepsClearOfTallHeader();
    void landscapeHasMorePages();
    void paragraphFrameIsDrawn();
    void tableBordersAreDrawn();
    void imageIsPrinted();
    void pdfToMissingFolderFails();
    void pageCountFollowsEdits();
    void emptyListDocumentIsPrinted_data();
    void emptyListDocumentIsPrinted();
    void tableRowCutByPageIsClosed_data();
    void tableRowCutByPageIsClosed();
    void emptyParagraphBeforeATable_data();
    void emptyParagraphBeforeATable();
    void pageBreakAtATable_data();
    void pageBreakAtATable();
    void tableEndingBeforeAnEmptyParagraph_data();
    void tableEndingBeforeAnEmptyParagraph();
};

namespace {

constexpr double Zoom = 0.5; // half of a 96-dpi screen: a page is about 397 x 561 pixels

int countPdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Pixels that are not white in a band of the page, the band given in twips.
int inkIn(const QImage &image, double top, double bottom, double left = 0, double right = 1e9)
{
    const double s = Zoom / 15.0;
    int ink = 0;
    for (int y = std::max(0, int(top * s)); y < std::min(image.height(), int(bottom * s)); ++y)
        for (int x = std::max(0, int(left * s)); x < std::min(image.width(), int(right * s)); ++x)
            ink += qGray(image.pixel(x, y)) < 160;
    return ink;
}

QImage band(const QImage &image, double top, double bottom)
{
    const double s = Zoom / 15.0;
    return image.copy(0, int(top * s), image.width(), int((bottom - top) * s));
}

// A two-column table of one-line rows with borders and padding, its last row `lines` lines tall.
QByteArray borderedTable(int rows, int lines)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\fs20 antes\\par";
    QByteArray cell;
    for (const char *side : {"t", "b", "l", "r"})
        cell += QByteArray("\\clbrdr") + side + "\\brdrs\\brdrw40";
    const QByteArray row
        = "\\trowd\\trgaph70\\trpaddl70\\trpaddr70\\trpaddt60\\trpaddb60\\trpaddft3\\trpaddfb3" + cell
        + "\\cellx4000" + cell + "\\cellx8000";
    for (int r = 1; r <= rows; ++r) {
        rtf += row + "\\pard\\intbl\\fs20 fila " + QByteArray::number(r);
        for (int l = 1; r == rows && l < lines; ++l)
            rtf += "\\line l\\'ednea " + QByteArray::number(l);
        rtf += "\\cell\\pard\\intbl\\fs20 b\\cell\\row";
    }
    return rtf + "\\pard despu\\'e9s\\par}";
}

// Where a column of pixels crosses lines drawn across it, top to bottom: the middle of each run of
// ink, in twips.
QList<double> crossings(const QImage &image, double x, double top, double bottom)
{
    const double s = Zoom / 15.0;
    QList<double> found;
    int start = -1;
    for (int y = std::max(0, int(top * s)); y <= std::min(image.height() - 1, int(bottom * s)); ++y) {
        const bool ink = qGray(image.pixel(int(x * s), y)) < 160;
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            found << (start + y - 1) / 2.0 / s;
            start = -1;
        }
    }
    return found;
}

void writeLines(TxDocument &doc, int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("Línea %1 del cuerpo del documento\r\n").arg(i);
    doc.setSelText(text);
}

void writePart(TxDocument &doc, TxDocument::Part kind, const QString &text)
{
    doc.activateHeaderFooter(kind);
    doc.setSelText(text);
    doc.activateHeaderFooter(TxDocument::Body);
}

}

void TstTxPager::headerAndFooterOnEveryPdfPage()
{
    TxDocument doc;
    doc.setHeaderFooterKinds(5);
    writePart(doc, TxDocument::Header, QStringLiteral("CABECERA DE LA OBRA"));
    writePart(doc, TxDocument::Footer, QStringLiteral("PIE DE PÁGINA"));
    writeLines(doc, 200);
    const int pages = doc.pageCount();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("salida.pdf"));
    QVERIFY(doc.save(path, 0, TxCodecs::Pdf));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(countPdfPages(file.readAll()), pages);

    const auto pager = doc.pager();
    const double h = doc.pageHeight();
    for (int p = 1; p <= pages; ++p) {
        const QImage image = pager->renderPage(p, Zoom);
        QVERIFY2(inkIn(image, doc.headerFooterPosition(Tx::HfHeader), pager->bodyRect().top()) > 50,
            qPrintable(QStringLiteral("no header on page %1").arg(p)));
        QVERIFY2(
            inkIn(image, pager->bodyRect().bottom(), h - doc.headerFooterPosition(Tx::HfFooter) + 10) > 50,
            qPrintable(QStringLiteral("no footer on page %1").arg(p)));
        QVERIFY(inkIn(image, pager->bodyRect().top(), pager->bodyRect().bottom()) > 500);
    }
}

void TstTxPager::pageNumberFieldShowsEachPage()
{
    TxDocument doc;
    doc.setHeaderFooterKinds(1);
    doc.activateHeaderFooter(Tx::HfHeader);
    doc.setSelText(QStringLiteral("Página "));
    const int f = doc.fields().insert(QString());
    doc.fields().setKind(f, Tx::FieldPageNumber);
    doc.activateHeaderFooter(Tx::HfBody);
    writeLines(doc, 120);
    QVERIFY(doc.pageCount() >= 2);

    const auto pager = doc.pager();
    const double top = doc.headerFooterPosition(Tx::HfHeader);
    const double bottom = pager->bodyRect().top();
    for (int p = 1; p <= 2; ++p) {
        TxDocument literal;
        literal.setHeaderFooterKinds(1);
        writePart(literal, TxDocument::Header, QStringLiteral("Página %1").arg(p));
        writeLines(literal, 120);
        QCOMPARE(band(pager->renderPage(p, Zoom), top, bottom),
            band(literal.pager()->renderPage(p, Zoom), top, bottom));
    }
    QVERIFY(band(pager->renderPage(1, Zoom), top, bottom) != band(pager->renderPage(2, Zoom), top, bottom));
}

void TstTxPager::firstPageVariants_data()
{
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("pageOne");
    QTest::addColumn<QString>("pageTwo");
    QTest::newRow("same header on every page") << 5 << ""
                                               << "RESTO"
                                               << "RESTO";
    QTest::newRow("first page has its own") << 15 << "PRIMERA"
                                            << "PRIMERA"
                                            << "RESTO";
    QTest::newRow("empty first-page header stands back") << 15 << ""
                                                         << "RESTO"
                                                         << "RESTO";
}

void TstTxPager::firstPageVariants()
{
    QFETCH(int, kinds);
    QFETCH(QString, first);
    QFETCH(QString, pageOne);
    QFETCH(QString, pageTwo);
    TxDocument doc;
    doc.setHeaderFooterKinds(kinds);
    writePart(doc, TxDocument::Header, QStringLiteral("RESTO"));
    if (!first.isEmpty())
        writePart(doc, TxDocument::FirstHeader, first);
    writeLines(doc, 120);
    const auto pager = doc.pager();
    const double top = doc.headerFooterPosition(Tx::HfHeader);
    const double bottom = pager->bodyRect().top();
    for (int p = 1; p <= 2; ++p) {
        TxDocument literal;
        literal.setHeaderFooterKinds(1);
        writePart(literal, TxDocument::Header, p == 1 ? pageOne : pageTwo);
        writeLines(literal, 120);
        QCOMPARE(band(pager->renderPage(p, Zoom), top, bottom),
            band(literal.pager()->renderPage(p, Zoom), top, bottom));
    }
}

void TstTxPager::bodyKeepsClearOfTallHeader()
{
    TxDocument doc;
    doc.setHeaderFooterKinds(1);
    writePart(doc, TxDocument::Header, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"));
    doc.partForView(TxDocument::Header)->setDocumentMargin(0); // as the pager lays it out
    const double headerHeight = doc.part(TxDocument::Header)->documentLayout()->documentSize().height();
    QVERIFY(headerHeight > doc.pageMarginT());
    QVERIFY(doc.pager()->bodyRect().top() >= doc.headerFooterPosition(Tx::HfHeader) + headerHeight - 1);
    TxDocument plain;
    QCOMPARE(plain.pager()->bodyRect().top(), double(plain.pageMarginT()));
}

void TstTxPager::landscapeHasMorePages()
{
    TxDocument portrait;
    writeLines(portrait, 200);
    TxDocument landscape;
    landscape.setPageWidth(16837);
    landscape.setPageHeight(11906);
    writeLines(landscape, 200);
    QVERIFY(landscape.pageCount() > portrait.pageCount());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("apaisado.pdf"));
    QString error;
    QVERIFY(landscape.pager()->printToPdf(path, 1, -1, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QCOMPARE(countPdfPages(pdf), landscape.pageCount());
    QVERIFY(pdf.contains("/MediaBox [0 0 842")); // A4 turned: 842 points wide
}

void TstTxPager::paragraphFrameIsDrawn()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("antes\r\nenmarcado\r\ndespués"));
    doc.setSelStart(7);
    doc.paragraphs().setFrameStyle(1 | 2); // lines left and right
    doc.paragraphs().setFrameLineWidth(40);
    doc.paragraphs().setFrameDistance(300);
    const auto pager = doc.pager();
    const QImage image = pager->renderPage(1, Zoom);
    const double lineX = doc.pageMarginL() + 20;
    const double rightX = pager->bodyRect().right() - 20;
    const double top = pager->bodyRect().top();
    const double line
        = doc.activeDocument()->documentLayout()->blockBoundingRect(doc.activeDocument()->begin()).height();
    // The lines stand beside the framed paragraph only, and its text keeps the distance.
    QVERIFY(inkIn(image, top + line + 20, top + 2 * line, rightX - 20, rightX + 20) > 2);
    QCOMPARE(inkIn(image, top, top + line - 20, rightX - 20, rightX + 20), 0);
    QCOMPARE(inkIn(image, top + 2 * line + 40, top + 3 * line, rightX - 20, rightX + 20), 0);
    QVERIFY(inkIn(image, top + line + 20, top + 2 * line, lineX - 20, lineX + 20) > 2);
    QCOMPARE(inkIn(image, top + line + 20, top + 2 * line, lineX + 60, lineX + 280), 0);
    QVERIFY(inkIn(image, top, top + line - 20, lineX + 60, lineX + 280) > 0);
}

void TstTxPager::tableBordersAreDrawn()
{
    TxDocument doc;
    const int id = doc.tables().insert(2, 2);
    doc.tables().change(id, [](QTextTable &table) {
        QTextTableFormat f = table.format();
        f.setBorder(4);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        table.setFormat(f);
    });
    TxDocument bare;
    bare.tables().insert(2, 2);
    const QRectF body = doc.pager()->bodyRect();
    QVERIFY(inkIn(doc.pager()->renderPage(1, Zoom), body.top(), body.top() + 600) > 100);
    QCOMPARE(inkIn(bare.pager()->renderPage(1, Zoom), body.top(), body.top() + 600), 0);
}

void TstTxPager::imageIsPrinted()
{
    QTemporaryDir dir;
    const QString file = DocumentosLargos::blackInchPicture(dir.path());
    QVERIFY(!file.isEmpty());
    TxDocument doc;
    QVERIFY(doc.objects().insertAsChar(Tx::ObjectImage, file, -1, 100, 100));
    const auto pager = doc.pager();
    const QRectF body = pager->bodyRect();
    const QImage page = pager->renderPage(1, Zoom);
    // Inside the inch square it is all ink; right of it nothing.
    QVERIFY(inkIn(page, body.top() + 200, body.top() + 1200, body.left() + 100, body.left() + 1300) >= 1300);
    QCOMPARE(inkIn(page, body.top(), body.top() + 1400, body.left() + 1600, body.left() + 4000), 0);
}

void TstTxPager::pdfToMissingFolderFails()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("x"));
    int number = 0;
    connect(&doc, &TxDocument::error, this, [&](int n, bool *) { number = n; });
    QVERIFY(!doc.save(QStringLiteral("/nonexistent/folder/x.pdf"), 0, TxCodecs::Pdf));
    QCOMPARE(number, int(TxDocument::ErrorSave));
    QVERIFY(doc.lastErrorMessage().contains(QLatin1String("/nonexistent/folder/x.pdf")));
}

void TstTxPager::pageCountFollowsEdits()
{
    TxDocument doc;
    QCOMPARE(doc.pageCount(), 1);
    writeLines(doc, 200);
    const int many = doc.pageCount();
    QVERIFY(many > 1);
    doc.setSelStart(0);
    doc.setSelLength(-1);
    doc.setSelText(QString());
    QCOMPARE(doc.pageCount(), 1);
    doc.undo();
    QCOMPARE(doc.pageCount(), many);
    doc.setPageHeight(doc.pageHeight() * 2);
    QVERIFY(doc.pageCount() < many);
}

void TstTxPager::emptyListDocumentIsPrinted_data()
{
    QTest::addColumn<Tx::ListType>("type");
    QTest::newRow("bullets") << Tx::ListBullets;
    QTest::newRow("numbers") << Tx::ListNumbers;
}

// Bullets switched on in a new document, then a preview, a PDF and every file format.
void TstTxPager::emptyListDocumentIsPrinted()
{
    QFETCH(Tx::ListType, type);
    TxDocument doc;
    doc.paragraphs().setListType(type);
    QVERIFY(doc.activeDocument()->isEmpty());
    QCOMPARE(doc.paragraphs().listType(), type);
    QCOMPARE(doc.pageCount(), 1);
    const auto pager = doc.pager();
    const QRectF body = pager->bodyRect();
    // The list's mark stands before the empty paragraph.
    const QImage page = pager->renderPage(1, Zoom);
    QVERIFY(inkIn(page, body.top(), body.top() + 400, body.left() - 400, body.left() + 800) > 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vacio.pdf"));
    QVERIFY(doc.save(pdf, 0, TxCodecs::Pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(countPdfPages(file.readAll()), 1);
    for (TxCodecs::Format format : {TxCodecs::Text, TxCodecs::Txm, TxCodecs::Html, TxCodecs::Rtf,
             TxCodecs::Word, TxCodecs::Xml, TxCodecs::Css})
        QVERIFY(doc.save(dir.filePath(QStringLiteral("vacio.%1").arg(format)), 0, format));
}

void TstTxPager::tableRowCutByPageIsClosed_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lines");
    QTest::newRow("row going on to the next page") << 30 << 40;
    QTest::newRow("row before one moved to the next page") << 60 << 1;
}

// The last row on a page, cut by the page's foot or followed by a row that did not fit, stands
// as high as its text and closes with its bottom border as an uncut row does; a row going on from
// the page before opens with its top border.
void TstTxPager::tableRowCutByPageIsClosed()
{
    QFETCH(int, rows);
    QFETCH(int, lines);
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(borderedTable(rows, lines), TxCodecs::Rtf, false));
    const auto pager = doc.pager();
    QVERIFY(pager->pageCount() >= 2);
    const QRectF body = pager->bodyRect();
    const double tableLeft = body.left();
    const double tableRight = body.left() + 8000;
    const double beside = body.left() + 7000; // in the second column, clear of its text
    const double line = 20 * 20; // twips; a line of 10-point text and less than a row

    const QImage first = pager->renderPage(1, Zoom);
    const QList<double> borders = crossings(first, beside, body.top(), body.bottom() + 60);
    QVERIFY(borders.size() > 3);
    const double foot = borders.last();
    // Nothing of the table below its last border, down to the page's foot.
    QCOMPARE(inkIn(first, foot + 45, pager->pageSize().height(), tableLeft - 90, tableRight + 90), 0);
    // That border closes the last row's text.
    const double text = [&] {
        double lowest = 0;
        for (double y = body.top(); y < foot; y += 15)
            if (inkIn(first, y, y + 15, tableLeft + 90, tableLeft + 3000) > 0)
                lowest = y + 15;
        return lowest;
    }();
    QVERIFY2(foot > text && foot - text < line, qPrintable(QStringLiteral("%1 %2").arg(foot).arg(text)));
    if (lines == 1) {
        // As high as the rows above it.
        const double row = borders[borders.size() - 2] - borders[borders.size() - 3];
        QVERIFY2(qAbs(foot - borders[borders.size() - 2] - row) <= 30,
            qPrintable(QStringLiteral("%1 %2").arg(foot - borders[borders.size() - 2]).arg(row)));
    }

    // On the next page the table starts with a border at the top of the body.
    const QImage second = pager->renderPage(2, Zoom);
    const QList<double> next = crossings(second, beside, 0, body.bottom());
    QVERIFY(!next.isEmpty());
    QVERIFY2(qAbs(next.first() - body.top()) <= 45, qPrintable(QString::number(next.first())));
}

void TstTxPager::emptyParagraphBeforeATable_data()
{
    QTest::addColumn<double>("spaceAbove");
    QTest::addColumn<double>("spaceBelow");
    QTest::newRow("space below the paragraphs") << 0.0 << 120.0;
    QTest::newRow("space above the paragraphs") << 120.0 << 0.0;
}

// A table inserted at an empty paragraph leaves it before the table, where Qt lays it over the
// table's border: a one-page document all the same, written to PDF, never refused as too long.
void TstTxPager::emptyParagraphBeforeATable()
{
    QFETCH(double, spaceAbove);
    QFETCH(double, spaceBelow);
    TxDocument doc;
    doc.setSelText(QStringLiteral("Hola mundo\r\n"));
    QTextCursor all(doc.partForView(TxDocument::Body));
    all.select(QTextCursor::Document);
    QTextBlockFormat spaced;
    spaced.setTopMargin(TxTwips::toFormat(spaceAbove));
    spaced.setBottomMargin(TxTwips::toFormat(spaceBelow));
    all.mergeBlockFormat(spaced);
    doc.setSelStart(doc.textLength());
    QVERIFY(doc.tables().insert(2, 2, -1) > 0);

    const auto pager = doc.pager();
    QVERIFY(!pager->tooLong());
    QCOMPARE(pager->pageCount(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tabla.pdf"));
    QVERIFY2(doc.save(path, 0, TxCodecs::Pdf), qPrintable(doc.lastErrorMessage()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(countPdfPages(file.readAll()), 1);
}

void TstTxPager::pageBreakAtATable_data()
{
    const QByteArray row
        = "\\trowd\\clbrdrl\\brdrs\\clbrdrt\\brdrs\\clbrdrr\\brdrs\\clbrdrb\\brdrs\\cellx6000";
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("tablePage"); // the page the table stands on; the document ends there
    QTest::newRow("form feed ending the paragraph before the table")
        << "{\\rtf1 Uno\\'0c\\par" + row + "\\pard\\intbl Celda\\cell\\row}" << 2;
    QTest::newRow("page break before the table's first paragraph")
        << "{\\rtf1 Uno\\par" + row + "\\pard\\intbl\\pagebb Celda\\cell\\row}" << 2;
    QTest::newRow("page break before a later paragraph of a cell")
        << "{\\rtf1 Uno\\par" + row + "\\pard\\intbl Celda\\par\\pard\\intbl\\pagebb Otra\\cell\\row}" << 1;
}

// Qt breaks the page before a table by the table's own format; a break asked for inside a table
// cannot be made and is let go. Either way the document is laid out whole.
void TstTxPager::pageBreakAtATable()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, tablePage);
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(rtf, TxCodecs::Rtf, false));
    const auto pager = doc.pager();
    QVERIFY(!pager->tooLong());
    QCOMPARE(pager->pageCount(), tablePage);
    // The table's top border stands where the body begins on its page, below "Uno" on page 1.
    const QRectF body = pager->bodyRect();
    const QImage page = pager->renderPage(tablePage, Zoom);
    const double line = tablePage == 1 ? 300 : 0;
    QVERIFY(inkIn(page, body.top() + line, body.top() + line + 400) > 20);
    if (tablePage == 2)
        QCOMPARE(inkIn(pager->renderPage(1, Zoom), body.top() + 400, body.bottom()), 0);
}

void TstTxPager::tableEndingBeforeAnEmptyParagraph_data()
{
    QTest::addColumn<int>("pieceCharacters");
    QTest::newRow("small pieces") << 800;
    QTest::newRow("pieces of about a page") << 1500;
}

// Qt lays the empty paragraph after a table over the table's last row: a piece laid out on its
// own never begins there, or the piece before it would end above that row's foot.
void TstTxPager::tableEndingBeforeAnEmptyParagraph()
{
    QFETCH(int, pieceCharacters);
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\r\n";
    for (int t = 1; t <= 14; ++t) {
        rtf += "\\pard Empresa " + QByteArray::number(t) + "\\par\r\n";
        for (int r = 1; r <= 18; ++r)
            rtf += DocumentosLargos::tableRow(t, r);
        rtf += "\\pard\\par\r\n";
    }
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(rtf + "}", TxCodecs::Rtf, false));
    const TxPager whole(doc.content(), INT_MAX);
    const TxPager pieces(doc.content(), pieceCharacters);
    QCOMPARE(pieces.pageCount(), whole.pageCount());
    for (int p = 1; p <= whole.pageCount(); ++p) {
        // Where pieces join a line may move by a pixel; a row's foot is a whole line of ink.
        const int shown = inkIn(pieces.renderPage(p, Zoom), 0, doc.pageHeight());
        const int expected = inkIn(whole.renderPage(p, Zoom), 0, doc.pageHeight());
        QVERIFY2(qAbs(shown - expected) <= 20,
            qPrintable(
                QStringLiteral("page %1: %2 dark pixels, %3 in one layout").arg(p).arg(shown).arg(expected)));
    }
}

QTEST_MAIN(TstTxPager)
#include "tst_txpager.moc"
