// What other word processors see in our RTF, .doc and .txm files, and what we see in theirs: page
// breaks, the header and footer of page 1, and the placeholder fields of Word templates.
#include "DocumentDescription.h"

#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxContent.h"
#include "platform/tx/TxFormat.h"
#include "platform/tx/TxPageBreaks.h"
#include "platform/tx/TxPager.h"
#include "tests/support/GrupoRtf.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The one text format used by every paragraph, cell and part these tests build.
QTextCharFormat textFormat()
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Liberation Sans")});
    f.setFontPointSize(11);
    return f;
}

// Paragraphs one after the other; "[text]" is a one-cell table holding text.
void fill(QTextDocument *doc, const QStringList &paragraphs)
{
    QTextCursor c(doc);
    const QTextCharFormat f = textFormat();
    c.setBlockCharFormat(f);
    bool startsParagraph = true;
    for (const QString &p : paragraphs) {
        // A paragraph such as "[celda]" becomes a one-cell table holding "celda". The next
        // paragraph then goes into the block after the table without a new block being inserted.
        if (p.startsWith(QLatin1Char('[')) && p.endsWith(QLatin1Char(']'))) {
            QTextTableFormat tf;
            tf.setBorder(1);
            QTextTable *table = c.insertTable(1, 1, tf);
            table->cellAt(0, 0).firstCursorPosition().insertText(p.mid(1, p.size() - 2), f);
            c.movePosition(QTextCursor::End);
            startsParagraph = true;
            continue;
        }
        // The first paragraph uses the document's existing first block, so no empty paragraph
        // comes first.
        if (!startsParagraph)
            c.insertBlock(QTextBlockFormat(), f);
        c.insertText(p, f);
        startsParagraph = false;
    }
}

// toPlainText gives one line per paragraph or cell, and '|' makes the expected strings one line.
// Replacing characters one for one keeps each index equal to its document position.
QString bodyText(const TxContent &content)
{
    return content.body->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('|'));
}

int pages(const TxContent &content) { return TxPager(content).pageCount(); }

// The pattern is a regular expression over the file's bytes read as Latin-1. For example,
// "\\\\page(?![a-z])" counts \page but not \pagebb.
int count(const QByteArray &file, const char *pattern)
{
    return int(QString::fromLatin1(file).count(QRegularExpression(QLatin1String(pattern))));
}

void writePart(TxContent &content, TxContent::Kind kind, const QString &text, bool pageNumber)
{
    QTextCursor c(content.part(kind));
    c.insertText(text, textFormat());
    if (pageNumber) {
        QTextCharFormat field = textFormat();
        // Each part gets its own field id, 40 plus the part's kind, plus the page-number field
        // kind.
        field.setProperty(TxProp::FieldId, 40 + kind);
        field.setProperty(TxProp::FieldKind, int(Tx::FieldPageNumber));
        c.insertText(QStringLiteral("1"), field);
    }
}

QByteArray saved(const TxContent &content, TxCodecs::Format format)
{
    // On failure it warns and returns an empty array, so the test's next comparison fails and not
    // this helper.
    QByteArray file;
    QString error;
    if (!TxCodecs::save(content, format, &file, &error))
        qWarning("%s", qPrintable(error));
    return file;
}

bool loaded(const QByteArray &file, TxCodecs::Format format, TxContent &content)
{
    QString error;
    const bool ok = TxCodecs::load(file, format, content, &error);
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}

// Every written-file test is repeated for RTF, Word .doc and the program's own .txm format.
const std::pair<const char *, TxCodecs::Format> savedFormats[]
    = {{"rtf", TxCodecs::Rtf}, {"doc", TxCodecs::Word}, {"txm", TxCodecs::Txm}};

} // namespace

class TestRtfExchange : public QObject
{
    Q_OBJECT

private slots:
    void pageBreaksWritten_data();
    void pageBreaksWritten();
    void pageBreakAfterATable_data();
    void pageBreakAfterATable();
    void pageBreaksRead_data();
    void pageBreaksRead();
    void firstPageWritten_data();
    void firstPageWritten();
    void firstPageRead_data();
    void firstPageRead();
    void placeholderFields_data();
    void placeholderFields();
};

void TestRtfExchange::pageBreaksWritten_data()
{
    QTest::addColumn<TxCodecs::Format>("format");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("breaks"); // \page words written
    QTest::addColumn<QString>("readBack"); // empty: the body as it was written
    // The form feed, character 12, is the page break inside the body text.
    const QString ff(QChar(12));
    struct Shape
    {
        const char *name;
        QStringList paragraphs;
        int pages;
        int breaks;
        QString back;
    };
    const Shape shapes[] = {
        {"feeds ending paragraphs", {"uno" + ff, "dos" + ff, "tres"}, 3, 2, {}},
        {"feed inside a paragraph", {"uno" + ff + "dos"}, 2, 1, {}},
        {"paragraph holding only a feed", {"uno", ff, "dos"}, 2, 1, {}},
        {"two feeds in a row", {"uno" + ff + ff + "dos"}, 3, 2, {}},
        // The break draws the same either way; the paragraph before takes the feed.
        {"feed starting a paragraph", {"uno", ff + "dos"}, 2, 1, "uno" + ff + "|dos"},
        {"feed at the end of the document", {"uno", "dos" + ff}, 1, 0, {}},
        {"feed before a table", {"uno" + ff, "[celda]"}, 2, 1, {}},
        {"feed in a table cell", {"[a" + ff + "b]"}, 1, 0, {}},
    };
    // Each shape becomes one row per saved format, named like "rtf: feed inside a paragraph".
    for (const auto &format : savedFormats) {
        for (const Shape &s : shapes)
            QTest::addRow("%s: %s", format.first, s.name)
                << format.second << s.paragraphs << s.pages << s.breaks << s.back;
    }
}

// Other word processors break pages at \page and \pagebb only (a form feed character is no break
// to them); ours reads the same pages back, each break once, and no paragraph more or less.
void TestRtfExchange::pageBreaksWritten()
{
    QFETCH(TxCodecs::Format, format);
    QFETCH(QStringList, paragraphs);
    QFETCH(int, pageCount);
    QFETCH(int, breaks);
    QFETCH(QString, readBack);
    TxContent original;
    fill(original.body.get(), paragraphs);
    QCOMPARE(pages(original), pageCount);

    const QByteArray file = saved(original, format);
    // Counts \page words only, not \pagebb.
    QCOMPARE(count(file, "\\\\page(?![a-z])"), breaks);
    // What the pager does not break at stays a character, as older files have it.
    QCOMPARE(count(file, "\\\\'0c"), int(bodyText(original).count(QChar(12))) - breaks);
    // A paragraph that ends in \page gets an empty paragraph at the top of the next page elsewhere.
    QCOMPARE(count(file, "\\\\page \\}\\{[^{}]*\\\\par\\}"), 0);

    TxContent read;
    QVERIFY(loaded(file, format, read));
    // Reads the file back. Only "feed starting a paragraph" expects text that differs from what
    // was written.
    QCOMPARE(bodyText(read), readBack.isEmpty() ? bodyText(original) : readBack);
    QCOMPARE(pages(read), pageCount);
    // When the text comes back unchanged, saving it again must give the same bytes.
    if (readBack.isEmpty())
        QCOMPARE(saved(read, format), file); // nothing drifts from one save to the next
}

void TestRtfExchange::pageBreakAfterATable_data()
{
    QTest::addColumn<TxCodecs::Format>("format");
    QTest::addColumn<QString>("after"); // the paragraph after the table
    QTest::addColumn<int>("kind"); // 0 as it is, 1 a page break before it, 2 one made of a form feed
    const QString ff(QChar(12));
    for (const auto &format : savedFormats) {
        QTest::addRow("%s: feed starting the paragraph", format.first) << format.second << ff + "dos" << 0;
        QTest::addRow("%s: feed alone in the paragraph", format.first) << format.second << ff << 0;
        // Kind 1 sets the paragraph's page break policy directly, and kind 2 marks it through
        // TxPageBreaks::setAfterFeed.
        QTest::addRow("%s: paragraph breaking the page before it", format.first)
            << format.second << "dos" << 1;
        QTest::addRow("%s: break made of a form feed", format.first) << format.second << "dos" << 2;
    }
}

// Other word processors drop a \page written in the paragraph that follows a table's last row
// (LibreOffice shows one page): the break goes out as that paragraph's \pagebb, which they keep.
void TestRtfExchange::pageBreakAfterATable()
{
    QFETCH(TxCodecs::Format, format);
    QFETCH(QString, after);
    QFETCH(int, kind);
    TxContent original;
    fill(original.body.get(),
        {QStringLiteral("uno"), QStringLiteral("[celda]"), after, QStringLiteral("fin")});
    if (kind) {
        // The paragraph is found by the index of its text in bodyText, which equals its document
        // position.
        QTextBlock b = original.body->findBlock(int(bodyText(original).indexOf(after)));
        QTextBlockFormat f = b.blockFormat();
        if (kind == 2)
            TxPageBreaks::setAfterFeed(f, true);
        else
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(f);
    }
    // Every kind must push the paragraph after the table onto page 2.
    QCOMPARE(pages(original), 2);

    const QByteArray file = saved(original, format);
    // Takes the bytes from the last \row up to the first \par after it: the paragraph that follows
    // the table.
    const qsizetype row = file.lastIndexOf("\\row");
    const QByteArray next = file.mid(row,
        QString::fromLatin1(file).indexOf(QRegularExpression(QStringLiteral("\\\\par(?![a-z])")), row) - row);
    QCOMPARE(count(next, "\\\\page(?![a-z])"), 0);
    QCOMPARE(count(next, "\\\\pagebb"), 1);
    // Across the whole file there is exactly one break of either kind, so the break is not written
    // twice.
    QCOMPARE(count(file, "\\\\page(?![a-z])|\\\\pagebb"), 1);
    // Even the kinds made from a form feed leave no \'0c in the file.
    QVERIFY(!file.contains("\\'0c"));

    TxContent read;
    QVERIFY(loaded(file, format, read));
    QCOMPARE(pages(read), 2);
}

void TestRtfExchange::pageBreaksRead_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("pageCount");
    const QString ff(QChar(12));
    QTest::newRow("feed characters of older files")
        << QByteArray("{\\rtf1 uno\\'0c\\par dos\\'0c\\par tres\\par}") << "uno" + ff + "|dos" + ff + "|tres"
        << 3;
    QTest::newRow("\\page inside a paragraph")
        << QByteArray("{\\rtf1 uno\\page dos\\par}") << "uno" + ff + "dos" << 2;
    QTest::newRow("\\page closing a paragraph")
        << QByteArray("{\\rtf1 uno\\page\\par dos\\par}") << "uno" + ff + "|dos" << 2;
    QTest::newRow("\\page starting a paragraph")
        << QByteArray("{\\rtf1 uno\\par\\pard\\qc{\\page dos}\\par}") << "uno" + ff + "|dos" << 2;
    // A \page between paragraphs adds no character but still starts page 2, as does \pagebb.
    QTest::newRow("\\page between paragraphs")
        << QByteArray("{\\rtf1 uno\\page\\pard dos\\par}") << "uno|dos" << 2;
    QTest::newRow("\\pagebb") << QByteArray("{\\rtf1 uno\\par\\pard\\pagebb dos\\par}") << "uno|dos" << 2;
    QTest::newRow("two \\page in a row")
        << QByteArray("{\\rtf1 uno\\page\\page dos\\par}") << "uno" + ff + ff + "dos" << 3;
    QTest::newRow("two \\page between paragraphs")
        << QByteArray("{\\rtf1 uno\\page\\page\\pard dos\\par}") << "uno" + ff + ff + "|dos" << 3;
    // A \page inside the header group neither adds a feed to the body nor adds a page.
    QTest::newRow("\\page of a header stays there")
        << QByteArray("{\\rtf1{\\header a\\page}\\pard uno\\par dos\\par}") << "uno|dos" << 1;
}

void TestRtfExchange::pageBreaksRead()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, body);
    QFETCH(int, pageCount);
    TxContent content;
    QVERIFY(loaded(rtf, TxCodecs::Rtf, content));
    QCOMPARE(bodyText(content), body);
    QCOMPARE(pages(content), pageCount);
}

void TestRtfExchange::firstPageWritten_data()
{
    QTest::addColumn<TxCodecs::Format>("format");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QStringList>("parts"); // header, first header, footer, first footer
    QTest::addColumn<bool>("titlePage");
    QTest::addColumn<QStringList>("written"); // \header, \headerf, \footer, \footerf as written
    struct Shape
    {
        const char *name;
        int kinds;
        QStringList parts;
        bool titlePage;
        QStringList written;
    };
    // When only one first-page part has text, the file gives the other first-page part the regular
    // part's text, so page 1 still shows it.
    const Shape shapes[] = {
        // The editor's default header asks for every kind and writes only the regular header.
        {"first-page parts left empty", Tx::HfAll, {"Cabecera", "", "Pie", ""}, false,
            {"Cabecera", "", "Pie", ""}},
        {"header and footer only", Tx::HfHeaderAndFooter, {"Cabecera", "", "Pie", ""}, false,
            {"Cabecera", "", "Pie", ""}},
        {"a first header of its own", Tx::HfAll, {"Cabecera", "Portada", "Pie", ""}, true,
            {"Cabecera", "Portada", "Pie", "Pie"}},
        {"a first footer of its own", Tx::HfAll, {"Cabecera", "", "Pie", "Primer pie"}, true,
            {"Cabecera", "Cabecera", "Pie", "Primer pie"}},
        {"both first-page parts", Tx::HfAll, {"Cabecera", "Portada", "Pie", "Primer pie"}, true,
            {"Cabecera", "Portada", "Pie", "Primer pie"}},
    };
    for (const auto &format : savedFormats) {
        for (const Shape &s : shapes)
            QTest::addRow("%s: %s", format.first, s.name)
                << format.second << s.kinds << s.parts << s.titlePage << s.written;
    }
}

// Page 1 of a file shows in other word processors the header and footer our pager draws there,
// and reading the file back draws the same pages.
void TestRtfExchange::firstPageWritten()
{
    QFETCH(TxCodecs::Format, format);
    QFETCH(int, kinds);
    QFETCH(QStringList, parts);
    QFETCH(bool, titlePage);
    QFETCH(QStringList, written);
    TxContent original;
    original.headerFooterKinds = kinds;
    const TxContent::Kind order[]
        = {TxContent::Header, TxContent::FirstHeader, TxContent::Footer, TxContent::FirstFooter};
    // The parts are in the order header, first header, footer, first footer. Only the two footers
    // get a page-number field.
    for (int i = 0; i < 4; ++i) {
        if (!parts[i].isEmpty())
            writePart(original, order[i], parts[i], i >= 2);
    }
    // The form feed makes exactly two pages.
    fill(original.body.get(),
        {QStringLiteral("Primera página") + QChar(12), QStringLiteral("Segunda página")});

    const QByteArray file = saved(original, format);
    // \titlepg is written only when a first-page part has text of its own.
    QCOMPARE(file.contains("\\titlepg"), titlePage);
    const char *words[] = {"header", "headerf", "footer", "footerf"};
    for (int i = 0; i < 4; ++i) {
        // An empty expected entry means neither regular text appears in that part's group.
        const QByteArray part = grupoRtf(file, words[i]);
        if (written[i].isEmpty())
            QVERIFY2(!part.contains("Cabecera") && !part.contains("Pie"), words[i]);
        else
            QVERIFY2(part.contains(written[i].toLatin1()), words[i]);
    }

    TxContent read;
    QVERIFY(loaded(file, format, read));
    QCOMPARE(pages(read), 2);
    const TxPager before(original);
    const TxPager after(read);
    // Each page is rendered at 0.5 from the original and from the file read back, and the results
    // must be equal.
    for (int page : {1, 2})
        QVERIFY2(
            before.renderPage(page, 0.5) == after.renderPage(page, 0.5), qPrintable(QString::number(page)));
    // The .txm format keeps everything, so the full descriptions with own properties must match.
    // Splitting into lines lets a failure point at the first line that differs.
    if (format == TxCodecs::Txm)
        QCOMPARE(describeDocument(read, true).split(QLatin1Char(10)),
            describeDocument(original, true).split(QLatin1Char(10)));
}

void TestRtfExchange::firstPageRead_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("firstPageHeader");
    const QByteArray parts = "{\\header \\pard Cabecera\\par}{\\headerf \\pard Portada\\par}";
    QTest::newRow("\\titlepg") << "{\\rtf1\\titlepg" + parts + "\\pard Cuerpo\\par}"
                               << "Portada";
    // \titlepg counts wherever it comes in the file, even after the parts.
    QTest::newRow("\\titlepg after the parts") << "{\\rtf1" + parts + "\\titlepg\\pard Cuerpo\\par}"
                                               << "Portada";
    // A first-page header without \titlepg is not shown by the word processor that wrote it.
    QTest::newRow("no \\titlepg") << "{\\rtf1" + parts + "\\pard Cuerpo\\par}"
                                  << "Cabecera";
}

void TestRtfExchange::firstPageRead()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, firstPageHeader);
    TxContent content;
    QVERIFY(loaded(rtf, TxCodecs::Rtf, content));
    // Picks the part the first page shows, which is the first-page header only when the content
    // says so.
    const TxContent::Kind shown
        = content.firstPageShows(TxContent::FirstHeader) ? TxContent::FirstHeader : TxContent::Header;
    QCOMPARE(content.part(shown)->toPlainText(), firstPageHeader);
}

void TestRtfExchange::placeholderFields_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("shown");
    // A MACROBUTTON field shows its prompt, the text after the macro name, even when the file
    // gives an empty result or a different one.
    QTest::newRow("prompt in brackets, empty result")
        << QByteArray("{\\field{\\*\\fldinst MACROBUTTON NoMacro [Enter your text here]}{\\fldrslt}}")
        << "[Enter your text here]";
    QTest::newRow("prompt without a result group")
        << QByteArray("{\\field{\\*\\fldinst MACROBUTTON DoFieldClick Sender's name}}") << "Sender's name";
    QTest::newRow("instruction in pieces, small letters")
        << QByteArray("{\\field{\\*\\fldinst {macrobutton }{NoMacro }{[Fecha]}}{\\fldrslt {}}}") << "[Fecha]";
    QTest::newRow("accented prompt") << QByteArray(
        "{\\field{\\*\\fldinst MACROBUTTON NoMacro [Direcci\\'f3n de la obra]}{\\fldrslt }}")
                                     << "[Dirección de la obra]";
    // The blanks inside the prompt are kept as written.
    QTest::newRow("blanks of the prompt kept")
        << QByteArray("{\\field{\\*\\fldinst MACROBUTTON NoMacro   dos  huecos }{\\fldrslt }}")
        << "  dos  huecos ";
    QTest::newRow("prompt shown over a result")
        << QByteArray("{\\field{\\*\\fldinst MACROBUTTON NoMacro [x]}{\\fldrslt resultado}}") << "[x]";
    QTest::newRow("macro without a prompt")
        << QByteArray("{\\field{\\*\\fldinst MACROBUTTON NoMacro}{\\fldrslt }}") << "";
    // Other fields show their result, and a PAGE field with no result shows "1".
    QTest::newRow("other field keeps its result")
        << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"http://obra.es\"}{\\fldrslt enlace}}") << "enlace";
    QTest::newRow("other field without a result")
        << QByteArray("{\\field{\\*\\fldinst AUTHOR}{\\fldrslt }}") << "";
    QTest::newRow("page field without a result")
        << QByteArray("{\\field{\\*\\fldinst PAGE}{\\fldrslt }}") << "1";
}

void TestRtfExchange::placeholderFields()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, shown);
    TxContent content;
    // The field sits between "antes " and " después", so any blank added or lost around the prompt
    // makes the comparison fail.
    QVERIFY(loaded("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0 antes " + field + " despu\\'e9s\\par}",
        TxCodecs::Rtf, content));
    QCOMPARE(content.body->toPlainText(), QStringLiteral("antes ") + shown + QStringLiteral(" después"));
}

QTEST_MAIN(TestRtfExchange)
#include "tst_rtfexchange.moc"
