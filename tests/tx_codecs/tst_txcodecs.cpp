// The codecs' entry: formats by file name, the formats Qt reads for us, Word files, selections,
// and hostile input (the corpus beside this file and generated monsters).
#include "DocumentDescription.h"

#include "platform/MemoriaDisponible.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"
#include "platform/tx/TxPager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

// Tests of the TxCodecs entry points load, insert, save, saveSelection and formatForFileName, and
// of the error message each failure gives.
class TestTxCodecs : public QObject
{
    Q_OBJECT

private slots:
    void formatForFileName_data();
    void formatForFileName();
    void binaryWordRefused_data();
    void binaryWordRefused();
    void wordFileWithRtfContent();
    void plainText();
    void insertPlainTextKeepsMarkup();
    void html();
    void xmlAndCss();
    void pdfIsNotWrittenHere();
    void saveSelection();
    void hostileCorpus_data();
    void hostileCorpus();
    void sizeAgainstFreeMemory_data();
    void sizeAgainstFreeMemory();
    void generatedMonsters_data();
    void generatedMonsters();
    void randomBytesNeverCrash();
    void failedInsertLeavesDocument();
};

void TestTxCodecs::formatForFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TxCodecs::Format>("format");
    QTest::newRow("txm") << "/obra/docs/Check.txm" << TxCodecs::Txm;
    QTest::newRow("upper-case RTF") << "INFORME.RTF" << TxCodecs::Rtf;
    QTest::newRow("html") << "pagina.Html" << TxCodecs::Html;
    QTest::newRow("htm") << "pagina.HTM" << TxCodecs::Html;
    QTest::newRow("doc") << "acta.doc" << TxCodecs::Word;
    // A .docx name is not mapped to Word; it falls back to plain text.
    QTest::newRow("docx is plain text") << "acta.docx" << TxCodecs::Text;
    // The Word match goes by the name's ending, not by an extension after a dot.
    QTest::newRow("no dot, ends in doc") << "informedoc" << TxCodecs::Word;
    QTest::newRow("xml") << "datos.xml" << TxCodecs::Xml;
    QTest::newRow("css") << "estilo.css" << TxCodecs::Css;
    QTest::newRow("pdf") << "salida.pdf" << TxCodecs::Pdf;
    QTest::newRow("txt") << "notas.txt" << TxCodecs::Text;
    QTest::newRow("anything else") << "notas" << TxCodecs::Text;
}

void TestTxCodecs::formatForFileName()
{
    QFETCH(QString, name);
    QFETCH(TxCodecs::Format, format);
    QCOMPARE(TxCodecs::formatForFileName(name), format);
}

void TestTxCodecs::binaryWordRefused_data()
{
    QTest::addColumn<TxCodecs::Format>("format");
    QTest::newRow("as .doc") << TxCodecs::Word;
    QTest::newRow("as .rtf") << TxCodecs::Rtf;
    QTest::newRow("as .txm") << TxCodecs::Txm;
}

void TestTxCodecs::binaryWordRefused()
{
    QFETCH(TxCodecs::Format, format);
    QFile file(QStringLiteral(TX_CODECS_CORPUS "/binary-word.doc"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Checks that the corpus file still starts with these bytes, so the refusal below comes from
    // the file's content and not from a changed file.
    QVERIFY(data.startsWith("\xD0\xCF\x11\xE0"));
    // The message is spelled out literally here, while hostileCorpus compares against
    // errorBinaryWord(), so a change in its wording fails this test.
    const QString refused
        = QStringLiteral("El archivo es un documento de Word binario y no se puede abrir; guárdelo como RTF");
    TxContent content;
    QString error;
    // All three RTF-based formats refuse the file in the same way, whatever name it came under.
    QVERIFY(!TxCodecs::load(data, format, content, &error));
    QCOMPARE(error, refused);
    // Inserted at the caret, the same file is refused the same way and nothing changes.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("antes"));
    error.clear();
    QVERIFY(!TxCodecs::insert(data, format, cursor, &error));
    QCOMPARE(error, refused);
    QCOMPARE(doc.toPlainText(), QStringLiteral("antes"));
}

void TestTxCodecs::wordFileWithRtfContent()
{
    TxContent original;
    QTextCursor(original.body.get()).insertText(QStringLiteral("Acta de replanteo"));
    // The width is set so that the check after reading shows page settings pass through the Word
    // path, not only the text.
    original.page.pageWidth = 12240;
    QByteArray doc;
    QVERIFY(TxCodecs::save(original, TxCodecs::Word, &doc, nullptr));
    // A Word save writes RTF bytes.
    QVERIFY(doc.startsWith("{\\rtf1"));
    TxContent read;
    QVERIFY(TxCodecs::load(doc, TxCodecs::Word, read, nullptr));
    QCOMPARE(read.body->toPlainText(), QStringLiteral("Acta de replanteo"));
    QCOMPARE(read.page.pageWidth, 12240);
}

void TestTxCodecs::plainText()
{
    TxContent content;
    // CRLF, a lone CR and a lone LF each end a paragraph, so three breaks give four blocks. The
    // first load shows UTF-8 input read as UTF-8.
    QVERIFY(TxCodecs::load("l\xc3\xadnea 1\r\nl\xc3\xadnea 2\rtres\nfin", TxCodecs::Text, content, nullptr));
    QCOMPARE(content.body->blockCount(), 4);
    QCOMPARE(content.body->firstBlock().text(), QStringLiteral("línea 1"));
    // Older text files are in the Windows code page.
    QVERIFY(TxCodecs::load("a\xf1o \x80", TxCodecs::Text, content, nullptr));
    QCOMPARE(content.body->toPlainText(), QStringLiteral("año €"));
    QByteArray out;
    QVERIFY(TxCodecs::save(content, TxCodecs::Text, &out, nullptr));
    // The save writes UTF-8 whatever encoding the input had.
    QCOMPARE(out, QByteArray("a\xc3\xb1o \xe2\x82\xac"));
}

void TestTxCodecs::insertPlainTextKeepsMarkup()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("[]"));
    cursor.setPosition(1);
    // Plain text keeps markup as literal characters, and its CRLF becomes a single paragraph
    // break.
    QVERIFY(TxCodecs::insert("<b>{\\rtf1 x}</b>\r\ndos", TxCodecs::Text, cursor, nullptr));
    QCOMPARE(doc.toPlainText(), QStringLiteral("[<b>{\\rtf1 x}</b>\ndos]"));
    // The cursor ends after the inserted text, just before the closing bracket.
    QCOMPARE(cursor.position(), doc.toPlainText().indexOf(QLatin1Char(']')));
}

void TestTxCodecs::html()
{
    TxContent content;
    QTextCursor c(content.body.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Coordinación "), QTextCharFormat());
    c.insertText(QStringLiteral("año"), bold);
    QByteArray html;
    QVERIFY(TxCodecs::save(content, TxCodecs::Html, &html, nullptr));
    TxContent read;
    QVERIFY(TxCodecs::load(html, TxCodecs::Html, read, nullptr));
    QCOMPARE(read.body->toPlainText(), QStringLiteral("Coordinación año"));
    // Only at least bold is asked for, not an exact weight, after the HTML round trip.
    QVERIFY(read.body->find(QStringLiteral("año")).charFormat().fontWeight() >= QFont::Bold);

    // The images travel inside the page: their names point nowhere on disk.
    QImage logo(6, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The image exists only as a document resource under this name, with no file behind it.
    content.body->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("rtfimg-1.png")), logo);
    QTextImageFormat image;
    image.setName(QStringLiteral("rtfimg-1.png"));
    image.setWidth(60);
    c.insertImage(image);
    QVERIFY(TxCodecs::save(content, TxCodecs::Html, &html, nullptr));
    // The HTML carries the PNG inline as a data URL.
    QVERIFY(html.contains("src=\"data:image/png;base64,"));
    TxContent withImage;
    QVERIFY(TxCodecs::load(html, TxCodecs::Html, withImage, nullptr));
    QByteArray rtf;
    QVERIFY(TxCodecs::save(withImage, TxCodecs::Rtf, &rtf, nullptr));
    // Reading that HTML and writing RTF gives a PNG picture 6 by 4, so the data URL was turned
    // back into the image.
    QVERIFY(rtf.contains("\\pngblip\\picw6\\pich4"));

    QTextDocument doc;
    QTextCursor cursor(&doc);
    // HTML inserted at a cursor becomes formatting, and only its text shows.
    QVERIFY(TxCodecs::insert("<p>uno <i>dos</i></p>", TxCodecs::Html, cursor, nullptr));
    QCOMPARE(doc.toPlainText(), QStringLiteral("uno dos"));
}

void TestTxCodecs::xmlAndCss()
{
    TxContent content;
    QTextCursor(content.body.get()).insertText(QStringLiteral("a < b & c\nsegunda"));
    QByteArray xml;
    QVERIFY(TxCodecs::save(content, TxCodecs::Xml, &xml, nullptr));
    QVERIFY(xml.startsWith("<?xml"));
    // The XML save escapes the less-than sign and the ampersand and writes one p element per
    // paragraph.
    QVERIFY(xml.contains("<p>a &lt; b &amp; c</p>"));
    QVERIFY(xml.contains("<p>segunda</p>"));
    content.body->setDefaultStyleSheet(QStringLiteral("p { margin: 0 }"));
    QByteArray css;
    QVERIFY(TxCodecs::save(content, TxCodecs::Css, &css, nullptr));
    // The CSS save is the document's default style sheet, byte for byte, with none of the text.
    QCOMPARE(css, QByteArray("p { margin: 0 }"));
}

void TestTxCodecs::pdfIsNotWrittenHere()
{
    TxContent content;
    QByteArray out;
    QString error;
    // PDF is neither saved nor loaded through the codecs: both calls fail.
    QVERIFY(!TxCodecs::save(content, TxCodecs::Pdf, &out, &error));
    QCOMPARE(error, TxCodecs::errorFormat());
    QVERIFY(!TxCodecs::load("%PDF-1.4", TxCodecs::Pdf, content, &error));
}

void TestTxCodecs::saveSelection()
{
    TxContent content;
    content.body->setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 14));
    QTextCursor c(content.body.get());
    c.insertText(QStringLiteral("antes "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("elegido"), bold);
    c.insertText(QStringLiteral(" después"));
    QTextCursor selection(content.body.get());
    // Positions 6 to 13 cover exactly "elegido", since "antes " is 6 characters long and "elegido"
    // is 7.
    selection.setPosition(6);
    selection.setPosition(13, QTextCursor::KeepAnchor);
    for (TxCodecs::Format format : {TxCodecs::Rtf, TxCodecs::Txm, TxCodecs::Text}) {
        QByteArray out;
        QVERIFY(TxCodecs::saveSelection(selection, format, &out, nullptr));
        TxContent read;
        QVERIFY(TxCodecs::load(out, format, read, nullptr));
        QCOMPARE(read.body->toPlainText(), QStringLiteral("elegido"));
        // Plain text has no weight or font to check.
        if (format == TxCodecs::Text)
            continue;
        const QTextCharFormat f = read.body->find(QStringLiteral("elegido")).charFormat();
        QVERIFY(f.fontWeight() >= QFont::Bold);
        // Text in the document's default font keeps that font on the way out.
        const QFont shown = f.font().resolve(read.body->defaultFont());
        // Takes the first of the families and falls back to family() when the list is empty.
        QCOMPARE(shown.families().value(0, shown.family()), QStringLiteral("Liberation Serif"));
        QCOMPARE(qRound(shown.pointSizeF()), 14);
    }
}

void TestTxCodecs::hostileCorpus_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error"); // empty: read, with this text in the body
    QTest::addColumn<QString>("text");

    // A row whose error is empty must load, and its body must contain the text. The empty text is
    // contained in any body.
    const QString notRtf = TxCodecs::errorNotRtf();
    QTest::newRow("empty") << "empty.rtf" << notRtf << "";
    QTest::newRow("not rtf") << "not-rtf.rtf" << notRtf << "";
    QTest::newRow("truncated inside a group") << "truncated-in-group.rtf" << notRtf << "";
    QTest::newRow("missing last brace") << "missing-last-brace.rtf"
                                        << ""
                                        << "Hola";
    QTest::newRow("only the magic") << "just-magic.rtf"
                                    << ""
                                    << "";
    QTest::newRow("extra closing braces") << "extra-closing-braces.rtf"
                                          << ""
                                          << "a";
    QTest::newRow("huge \\bin") << "huge-bin.rtf" << notRtf << "";
    QTest::newRow("negative \\bin") << "negative-bin.rtf" << notRtf << "";
    QTest::newRow("bad hex in \\pict") << "bad-hex-pict.rtf" << TxCodecs::errorImage() << "";
    QTest::newRow("picture that is no image") << "undecodable-pict.rtf"
                                              << ""
                                              << "tras";
    QTest::newRow("binary Word") << "binary-word.doc" << TxCodecs::errorBinaryWord() << "";
    QTest::newRow("bad escapes") << "bad-escapes.rtf"
                                 << ""
                                 << "\uFFFDxA";
    QTest::newRow("bad indexes") << "bad-indexes.rtf"
                                 << ""
                                 << "texto";
    QTest::newRow("cells without row") << "cells-without-row.rtf"
                                       << ""
                                       << "fuera";
    QTest::newRow("bad lengths") << "bad-lengths.rtf"
                                 << ""
                                 << "a";
    QTest::newRow("nested parts") << "nested-parts.rtf"
                                  << ""
                                  << "y";
    QTest::newRow("structure characters") << "structure-characters.rtf"
                                          << ""
                                          << "a\nbc";
    QTest::newRow("fields and lists without their parts") << "fields-and-lists-without-parts.rtf"
                                                          << ""
                                                          << "1tras";
    QTest::newRow("bad code page") << "bad-codepage.rtf"
                                   << ""
                                   << "é";
    // Qt's own copy of an empty document whose one paragraph is in a list gave the copy a list
    // it does not have.
    QTest::newRow("empty numbered paragraph") << "empty-numbered-paragraph.rtf"
                                              << ""
                                              << "";
    QTest::newRow("empty bulleted paragraph") << "empty-bulleted-paragraph.rtf"
                                              << ""
                                              << "";
    // Qt moves a table down page after page when one of its lines is taller than a page.
    QTest::newRow("line taller than a page in a cell") << "line-taller-than-page-in-cell.rtf"
                                                       << ""
                                                       << "txeto";
    // The empty paragraph after a table that ends the document lies over its bottom border, so
    // the table reaches a little past the document's laid-out height.
    QTest::newRow("table ending the document, low margin") << "table-ending-page-low-margin.rtf"
                                                           << ""
                                                           << "celda";
    // Letters taller than their paragraph's fixed line height stand above its lines.
    QTest::newRow("letters taller than fixed lines") << "letters-taller-than-fixed-lines.rtf"
                                                     << ""
                                                     << "txeto";
    QTest::newRow("malformed cell text") << "malformed-cell-text.rtf"
                                         << ""
                                         << "";
    // A font taller than a page in a cell: Qt moves the table down page after page, as with a
    // fixed line height taller than a page.
    QTest::newRow("font taller than a page in a cell") << "font-taller-than-page-in-cell.rtf"
                                                       << ""
                                                       << "txeMingMediumtocel";
    // The same on a page so short that the body is cut back to its least height.
    QTest::newRow("tall font on a short page") << "tall-font-on-short-page.rtf"
                                               << ""
                                               << "txero";
}

void TestTxCodecs::hostileCorpus()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    QFETCH(QString, text);
    QFile f(QStringLiteral(TX_CODECS_CORPUS "/") + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // Each corpus file is read as RTF, Word and Txm, and each must give the expected outcome and
    // the exact message.
    for (TxCodecs::Format format : {TxCodecs::Rtf, TxCodecs::Word, TxCodecs::Txm}) {
        TxContent content;
        QString message;
        const bool ok = TxCodecs::load(data, format, content, &message);
        QCOMPARE(message, error);
        // A load succeeds exactly when no error is expected.
        QCOMPARE(ok, error.isEmpty());
        if (ok)
            QVERIFY2(content.body->toPlainText().contains(text), qPrintable(content.body->toPlainText()));
        QTextDocument doc;
        QTextCursor cursor(&doc);
        // Inserting at a cursor must succeed or fail just as load did.
        QCOMPARE(TxCodecs::insert(data, format, cursor, &message), ok);
        if (ok) {
            // Whatever is read is laid out on pages and printed.
            const TxPager pager(content);
            QVERIFY(pager.pageCount() >= 1);
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            QPdfWriter writer(&pdf);
            // Pages 1 to pageCount are printed into an in-memory PDF, whose header is then
            // checked.
            QVERIFY(pager.print(writer, 1, pager.pageCount()));
            QVERIFY(pdf.data().startsWith("%PDF"));
            // Whatever is read is written again in every format.
            for (TxCodecs::Format out : {TxCodecs::Text, TxCodecs::Txm, TxCodecs::Html, TxCodecs::Rtf,
                     TxCodecs::Word, TxCodecs::Xml, TxCodecs::Css}) {
                QByteArray written;
                // Every one of the seven formats, Css and Xml included, must save what was read.
                QVERIFY(TxCodecs::save(content, out, &written, &message));
            }
        }
    }
    // The readers of the other formats take any bytes as their text.
    for (TxCodecs::Format format : {TxCodecs::Text, TxCodecs::Html, TxCodecs::Xml, TxCodecs::Css}) {
        TxContent content;
        QString message;
        QVERIFY(TxCodecs::load(data, format, content, &message));
        QTextDocument doc;
        QTextCursor cursor(&doc);
        // Xml and Css are only loaded here, not inserted.
        if (format != TxCodecs::Xml && format != TxCodecs::Css)
            QVERIFY(TxCodecs::insert(data, format, cursor, &message));
    }
}

// A document is judged by the memory the machine has free, not by a fixed size: the program's own
// long communications are larger than any fixed limit low enough to protect a small machine.
void TestTxCodecs::sizeAgainstFreeMemory_data()
{
    // freeMb is in megabytes, and -1 means the free memory cannot be measured.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("freeMb");
    QTest::addColumn<bool>("read");
    // Most of it in a group the reader skips, so the test does not wait on the text.
    const QByteArray large = "{\\rtf1{\\*\\ignorado " + QByteArray(65 * 1024 * 1024, 'a') + "}b}";
    // Each "x\par " is 6 bytes, so this input is about 3.6 MB in 600,000 paragraphs.
    const QByteArray paragraphs = "{\\rtf1 " + QByteArray("x\\par ").repeated(600000) + "}";
    QTest::newRow("65 MB, plenty free") << large << qint64(8192) << true;
    QTest::newRow("65 MB, 512 MB free") << large << qint64(512) << false;
    QTest::newRow("small, 512 MB free") << QByteArray("{\\rtf1 b}") << qint64(512) << true;
    QTest::newRow("600,000 paragraphs, plenty free") << paragraphs << qint64(8192) << true;
    QTest::newRow("600,000 paragraphs, 1 GB free") << paragraphs << qint64(1024) << false;
    // When free memory is unknown, the large file is still read.
    QTest::newRow("65 MB, free memory unknown") << large << qint64(-1) << true;
}

void TestTxCodecs::sizeAgainstFreeMemory()
{
    QFETCH(QByteArray, data);
    QFETCH(qint64, freeMb);
    QFETCH(bool, read);
    // The measurer returns free bytes, and -1 passes through unchanged. For example, 512 becomes
    // 536,870,912.
    MemoriaDisponible::usarMedidor([freeMb] { return freeMb < 0 ? -1 : freeMb * 1024 * 1024; });
    TxContent content;
    QString message;
    const bool ok = TxCodecs::load(data, TxCodecs::Rtf, content, &message);
    // The measurer is reset before any QCOMPARE can return early, so a failing row does not leave
    // the fake measurer in place for later tests.
    MemoriaDisponible::usarMedidor({});
    QCOMPARE(ok, read);
    QCOMPARE(message, read ? QString() : TxCodecs::errorTooLarge());
    if (read)
        QVERIFY(content.body->toPlainText().startsWith(QLatin1Char(data.endsWith("b}") ? 'b' : 'x')));
}

void TestTxCodecs::generatedMonsters_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");

    // 100,000 levels of braces are refused as too deep, while 150 levels read without error.
    QTest::newRow("100000 nested braces")
        << "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}"
        << TxCodecs::errorTooDeep();
    QTest::newRow("nesting at the limit")
        << "{\\rtf1 " + QByteArray(150, '{') + "x" + QByteArray(150, '}') + "}" << QString();
    // Two hex digits make one byte, so this run decodes to two bytes more than MaxImageBytes.
    QTest::newRow("picture over 16 MiB")
        << "{\\rtf1{\\pict\\pngblip " + QByteArray(2 * TxCodecs::MaxImageBytes + 4, '0') + "}}"
        << TxCodecs::errorImage();
    // Has 1000 cell edges 10 twips apart and 1000 cells in one row. The row must read without
    // error, with its table capped in generatedMonsters.
    QByteArray wide = "{\\rtf1\\trowd";
    for (int i = 1; i <= 1000; ++i)
        wide += "\\cellx" + QByteArray::number(i * 10);
    wide += "\\intbl" + QByteArray("x\\cell ").repeated(1000) + "\\row}";
    QTest::newRow("row of 1000 cells") << wide << QString();
    // The first row opens a vertical merge on its first cell, and each of the 5000 rows after it
    // continues that merge.
    const QByteArray mergedRow = "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row";
    QTest::newRow("5000 rows merged down")
        << "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
            + mergedRow.repeated(5000) + "}"
        << QString();
    // Row i has edges i*7 and 9000-i, so row 1 has 7 and 8999 and row 500 has 3500 and 8500. No
    // two rows share their edges.
    QByteArray shifting = "{\\rtf1";
    for (int i = 1; i <= 500; ++i)
        shifting += "\\trowd\\cellx" + QByteArray::number(i * 7) + "\\cellx" + QByteArray::number(9000 - i)
            + "\\pard\\intbl a\\cell b\\cell\\row";
    QTest::newRow("500 rows, each with its own cell edges") << shifting + "}" << QString();
    // The edges fall and go negative, and there are five cells for four edges.
    QTest::newRow("cell edges going backwards") << QByteArray(
        "{\\rtf1\\trowd\\cellx5000\\cellx100\\cellx-300\\cellx5000\\pard\\intbl a\\cell b\\cell c\\cell"
        " d\\cell e\\cell\\row}") << QString();
    // Ninety fields are nested, each with a PAGE instruction and its result group holding the next
    // field.
    QTest::newRow("fields inside fields")
        << "{\\rtf1 " + QByteArray("{\\field{\\*\\fldinst PAGE}{\\fldrslt ").repeated(90) + "x"
            + QByteArray("}}").repeated(90) + "}"
        << QString();
    // Has 3000 lists of 12 levels, each with a negative start number, and one override that maps
    // list 7 to ls1.
    QByteArray lists = "{\\rtf1{\\*\\listtable";
    for (int i = 0; i < 3000; ++i)
        lists += "{\\list" + QByteArray("{\\listlevel\\levelnfc4\\levelstartat-5}").repeated(12) + "\\listid"
            + QByteArray::number(i) + "}";
    lists += "}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}";
    // The paragraphs use level 40 of ls1 and level -3 of ls99, for which no override is given.
    QTest::newRow("list table of 3000 lists")
        << lists + QByteArray("\\pard\\ls1\\ilvl40 a\\par\\pard\\ls99\\ilvl-3 b\\par}") << QString();
    // A control word of 100,000 letters is followed by a 19-digit parameter, far beyond 32 bits.
    QTest::newRow("long control word")
        << "{\\rtf1\\" + QByteArray(100000, 'a') + "1234567890123456789 b}" << QString();
}

void TestTxCodecs::generatedMonsters()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    // A reader caught in such a file would not end: the test's time limit says so.
    TxContent content;
    QString message;
    // The load succeeds exactly when the row expects no error.
    QCOMPARE(TxCodecs::load(data, TxCodecs::Rtf, content, &message), error.isEmpty());
    QCOMPARE(message, error);
    // A table's columns are capped at 63, both for a table at the document start and for every
    // table directly under the root frame.
    if (QTextTable *table = QTextCursor(content.body.get()).currentTable())
        QVERIFY(table->columns() <= 63);
    for (QTextFrame *frame : content.body->rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            QVERIFY(table->columns() <= 63);
    }
}

void TestTxCodecs::randomBytesNeverCrash()
{
    // A fixed seed makes each run use the same 300 inputs.
    QRandomGenerator random(20061018);
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 1 to 1999 bytes, as bounded excludes its upper end.
        QByteArray data(int(random.bounded(1, 2000)), Qt::Uninitialized);
        for (char &c : data)
            c = char(random.bounded(256));
        // Half of them pass the magic and reach the parser.
        if (i % 2)
            data.prepend("{\\rtf1 ");
        // Keep what the parser reacts to frequent.
        for (int k = 0; k < data.size() / 8; ++k)
            data[random.bounded(int(data.size()))] = "{}\\ '"[random.bounded(5)];
        TxContent content;
        QString error;
        // A failed load must give a message. A successful one is not checked further.
        if (!TxCodecs::load(data, TxCodecs::Rtf, content, &error))
            QVERIFY(!error.isEmpty());
        QTextDocument doc;
        QTextCursor cursor(&doc);
        // The result is ignored: the insert only has to return.
        TxCodecs::insert(data, TxCodecs::Txm, cursor, &error);
    }
}

void TestTxCodecs::failedInsertLeavesDocument()
{
    TxContent content;
    QTextCursor c(content.body.get());
    c.insertText(QStringLiteral("intacto"));
    // The fuller description captures formats as well as text, so any change the failed insert
    // left behind shows.
    const QString before = describePart(*content.body, true);
    QString error;
    QVERIFY(!TxCodecs::insert("{\\rtf1 a{\\pict\\pngblip ZZ}}", TxCodecs::Rtf, c, &error));
    QCOMPARE(error, TxCodecs::errorImage());
    QCOMPARE(describePart(*content.body, true), before);
    // At most the one undo step from typing "intacto" may exist, so the failed insert added no
    // step of its own.
    QVERIFY(!content.body->isUndoAvailable() || content.body->availableUndoSteps() == 1);
}

QTEST_MAIN(TestTxCodecs)
#include "tst_txcodecs.moc"
