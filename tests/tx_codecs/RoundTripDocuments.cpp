/*
 * Builds small test documents through QTextCursor into a TxContent, one per named feature, the way
 * the editor builds them. features() lists the names, build() sends one name to its builder, and
 * buildEverything() chains the header/footer builder with the body builders and then adds
 * properties that only the program's own format keeps. Each body builder first formats the block
 * the cursor already stands in and then appends, so a caller must give it a fresh block. Lengths
 * are written in twips divided by 15. For example, a 1440-twip tab stop is set as 96.
 */
#include "RoundTripDocuments.h"

#include "platform/tx/TxContent.h"
#include "platform/tx/TxFormat.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Every run and paragraph mark built here derives from one of these formats, so each one names its
// font family and size explicitly rather than inheriting the document default.
QTextCharFormat font(const QString &family, qreal size)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    return f;
}

// The alignment is always set, so every block built here carries an alignment property, left
// unless one is asked for.
QTextBlockFormat block(Qt::Alignment a = Qt::AlignLeft)
{
    QTextBlockFormat f;
    f.setAlignment(a);
    return f;
}

// Leaves four blocks, "uno", an empty one, "tres" and an empty last one, so empty paragraphs come
// first, in the middle and at the end.
void paragraphs(QTextCursor &c)
{
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 10);
    c.setBlockFormat(block());
    // The first block already exists and has to get its character format here. Later blocks get
    // theirs from the second argument of insertBlock.
    c.setBlockCharFormat(f);
    c.insertText(QStringLiteral("uno"), f);
    c.insertBlock(block(), f);
    c.insertBlock(block(), f);
    c.insertText(QStringLiteral("tres"), f);
    c.insertBlock(block(), f);
}

void characterFormats(QTextCursor &c)
{
    QTextCharFormat base = font(QStringLiteral("DejaVu Serif"), 11);
    c.setBlockFormat(block());
    c.setBlockCharFormat(base);
    // base is captured by value and copied for each run, so every run differs from the base in
    // exactly one property and the changes never add up.
    auto run = [&c, base](const QString &text, auto change) {
        QTextCharFormat f = base;
        change(f);
        c.insertText(text, f);
    };
    run(QStringLiteral("negrita "), [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); });
    run(QStringLiteral("cursiva "), [](QTextCharFormat &f) { f.setFontItalic(true); });
    run(QStringLiteral("subrayado "), [](QTextCharFormat &f) { f.setFontUnderline(true); });
    run(QStringLiteral("tachado "), [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
    run(QStringLiteral("grande "), [](QTextCharFormat &f) { f.setFontPointSize(16.5); });
    run(QStringLiteral("otra "),
        [](QTextCharFormat &f) { f.setFontFamilies({QStringLiteral("DejaVu Sans Mono")}); });
    run(QStringLiteral("rojo "), [](QTextCharFormat &f) { f.setForeground(QColor(200, 0, 0)); });
    run(QStringLiteral("fondo "), [](QTextCharFormat &f) { f.setBackground(QColor(255, 255, 0)); });
    run(QStringLiteral("2"),
        [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    run(QStringLiteral("i"),
        [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
    // The closing paragraph starts with the base format and is then made bold. The bold lives only
    // in the block's character format, since no text is ever written there.
    c.insertBlock(block(), base);
    QTextCharFormat bold = base;
    bold.setFontWeight(QFont::Bold);
    c.setBlockCharFormat(bold); // an empty bold paragraph
}

void paragraphFormats(QTextCursor &c)
{
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 10);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    bool first = true;
    // The first alignment goes to the block the cursor already stands in, and each later one gets
    // a new block, so no empty paragraph comes before them.
    for (Qt::Alignment a : alignments) {
        if (!first)
            c.insertBlock(block(a), f);
        else
            c.setBlockFormat(block(a));
        first = false;
        // The text carries the alignment's integer value, so the four paragraphs differ in their
        // text as well as in their format.
        c.insertText(QStringLiteral("alineado %1").arg(int(a)), f);
    }
    QTextBlockFormat b = block();
    b.setLeftMargin(720);
    b.setRightMargin(360);
    b.setTextIndent(-240);
    b.setTopMargin(120 / 15.0);
    b.setBottomMargin(60 / 15.0);
    // A proportional line height is a percentage, so 150 means one and a half lines.
    b.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // Each tab position is a twip value divided by 15. For example, 3000 twips becomes 200.
    b.setTabPositions({QTextOption::Tab(1440 / 15.0, QTextOption::LeftTab),
        QTextOption::Tab(3000 / 15.0, QTextOption::CenterTab),
        QTextOption::Tab(5000 / 15.0, QTextOption::RightTab)});
    c.insertBlock(b, f);
    c.insertText(QStringLiteral("sangrías\tcon\ttabuladores"), f);
    QTextBlockFormat fixed = block();
    // A fixed height of 400 twips (about 26.67 units) paired with a page break before the
    // paragraph, so this paragraph starts a new page.
    fixed.setLineHeight(400 / 15.0, QTextBlockFormat::FixedHeight);
    fixed.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(fixed, f);
    c.insertText(QStringLiteral("página nueva"), f);
    QTextBlockFormat minimum = block();
    minimum.setLineHeight(300 / 15.0, QTextBlockFormat::MinimumHeight);
    c.insertBlock(minimum, f);
    c.insertText(QStringLiteral("mínimo"), f);
}

void specialCharacters(QTextCursor &c)
{
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 10);
    c.setBlockFormat(block());
    // Mixes Latin-1 letters, characters outside Latin-1 and a character beyond the Basic
    // Multilingual Plane, which QString stores as a surrogate pair.
    c.insertText(QStringLiteral("¿Qué año? ñandú € «comillas» Ω 中文 \U0001F600"), f);
    c.insertBlock(block(), f);
    // Leading and trailing blanks must survive, and backslash and braces are the characters RTF
    // treats as syntax.
    c.insertText(QStringLiteral("  barra \\ y {llaves}  "), f);
    c.insertBlock(block(), f);
    // A tab, a line break that stays inside the paragraph, a no-break space and a form feed
    // closing the paragraph, all inside one block.
    c.insertText(QStringLiteral("tab\tlínea") + QChar::LineSeparator + QStringLiteral("duro") + QChar::Nbsp
            + QStringLiteral("fin") + QChar(12),
        f);
}

QTextTableCellFormat cellFormat(bool shaded, QTextFrameFormat::BorderStyle style)
{
    QTextTableCellFormat f;
    if (shaded)
        f.setBackground(QColor(192, 192, 192));
    // A double line is written as the width of each stroke, a third of the band Qt draws: a band
    // of three 10-twip strokes comes back whole where a 10-twip one would round to 9.
    const bool twice = style == QTextFrameFormat::BorderStyle_Double;
    // A single stroke of 10 twips is set as 10/15 of a unit.
    f.setBorder((twice ? 30 : 10) / 15.0);
    f.setBorderStyle(style);
    f.setBorderBrush(Qt::black);
    // The padding is 100 twips left and right and 50 twips top and bottom, each divided by 15.
    f.setLeftPadding(100 / 15.0);
    f.setRightPadding(100 / 15.0);
    f.setTopPadding(50 / 15.0);
    f.setBottomPadding(50 / 15.0);
    return f;
}

QTextTable *insertTable(QTextCursor &c, int rows, const QList<int> &widths, const QTextCharFormat &f)
{
    // With the table's own border, spacing and padding all zero, the borders and padding come only
    // from each cell's format.
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setAlignment(Qt::AlignLeft);
    QList<QTextLength> lengths;
    // Column widths are fixed, in twips divided by 15. For example, 2256 twips becomes 150.4.
    for (int w : widths)
        lengths.append(QTextLength(QTextLength::FixedLength, w / 15.0));
    tf.setColumnWidthConstraints(lengths);
    // QTextCursor::insertTable leaves the cursor at the start of the first cell.
    QTextTable *table = c.insertTable(rows, int(widths.size()), tf);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < widths.size(); ++col) {
            QTextCursor cc = table->cellAt(r, col).firstCursorPosition();
            cc.setBlockFormat(block());
            // A table cell format is a character format, so merging the text format into it gives
            // the cell both the font and the borders and padding. Column 0 is shaded, and row 1
            // uses double borders.
            QTextCharFormat cf = f;
            cf.merge(cellFormat(col == 0,
                r == 1 ? QTextFrameFormat::BorderStyle_Double : QTextFrameFormat::BorderStyle_Solid));
            table->cellAt(r, col).setFormat(cf);
        }
    }
    // Moves the caller's cursor out of the table into the block that follows it, where the next
    // builder step writes.
    c.movePosition(QTextCursor::End);
    return table;
}

void table(QTextCursor &c)
{
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 8);
    c.setBlockFormat(block());
    c.insertText(QStringLiteral("antes"), f);
    // Builds a 3-row, 2-column table placed between the paragraphs "antes" and "después".
    QTextTable *t = insertTable(c, 3, {2256, 6770}, f);
    QTextCharFormat bold = f;
    bold.setFontWeight(QFont::Bold);
    // The bold is set only on the run. The cell keeps the plain format that insertTable gave it.
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Razón social"), bold);
    t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Obras, S.A."), f);
    QTextCursor cc = t->cellAt(1, 1).firstCursorPosition();
    cc.insertText(QStringLiteral("primera"), f);
    // The cell gets a second, right-aligned paragraph that holds a line break, so a cell holds
    // more than one paragraph.
    cc.insertBlock(block(Qt::AlignRight), f);
    cc.insertText(QStringLiteral("segunda") + QChar::LineSeparator + QStringLiteral("línea"), f);
    t->cellAt(2, 0).firstCursorPosition().insertText(QStringLiteral("  espacios  "), f);
    // Starts from the cell's current format so that the borders, shading and padding set by
    // insertTable stay when only the vertical alignment changes.
    QTextTableCellFormat middle = t->cellAt(2, 1).format().toTableCellFormat();
    middle.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    t->cellAt(2, 1).setFormat(middle);
    // Text was inserted into the cells before this cursor, so the cursor is moved back to the end
    // before the closing paragraph.
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("después"), f);
}

void adjacentTables(QTextCursor &c)
{
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 9);
    c.setBlockFormat(block());
    c.setBlockCharFormat(f);
    // The two tables are built with no text written between them, so only the block the cursor
    // stands in separates them.
    QTextTable *a = insertTable(c, 1, {3000, 3000}, f);
    a->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a"), f);
    c.movePosition(QTextCursor::End);
    c.setBlockFormat(block());
    c.setBlockCharFormat(f);
    QTextTable *b = insertTable(c, 4, {1000, 2000, 3000}, f);
    b->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("ancha"), f);
    // Row 0 spans two columns, cell (1,2) spans two rows, and cells (2,0) to (3,1) form a 2×2
    // block. Text goes in before each merge, so the merge has content to carry.
    b->mergeCells(0, 0, 1, 2);
    b->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("alta"), f);
    b->mergeCells(1, 2, 2, 1);
    b->cellAt(2, 0).firstCursorPosition().insertText(QStringLiteral("bloque"), f);
    b->mergeCells(2, 0, 2, 2);
    // Centres the second table starting from its current format, so its fixed column widths and
    // zero borders stay.
    QTextTableFormat centred = b->format();
    centred.setAlignment(Qt::AlignHCenter);
    b->setFormat(centred);
    // After the merge, the cell spanning rows 1 and 2 is still reached through its top-left
    // coordinate (1,2).
    b->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("b"), f);
    c.movePosition(QTextCursor::End);
    // Leaves a plainly formatted last paragraph after the second table.
    c.setBlockFormat(block());
    c.setBlockCharFormat(f);
}

void images(QTextCursor &c, QTextDocument &doc)
{
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 10);
    c.setBlockFormat(block());
    c.insertText(QStringLiteral("logo: "), f);
    QImage png(20, 10, QImage::Format_ARGB32);
    png.fill(QColor(0, 128, 255));
    // The image data is registered as a document resource under the same name that the image
    // format refers to.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo.png")), png);
    QTextImageFormat img;
    img.merge(f);
    img.setName(QStringLiteral("logo.png"));
    // The 20×10 image is drawn at 1500×750 twips (100×50 units), twice its pixel size. The
    // ImageFile property records a path on disk apart from the resource.
    img.setWidth(1500 / 15.0);
    img.setHeight(750 / 15.0);
    img.setProperty(TxProp::ImageFile, QStringLiteral("/home/obra/logo.png"));
    c.insertImage(img);
    QImage jpeg(16, 16, QImage::Format_RGB32);
    jpeg.fill(Qt::darkGreen);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("foto.jpg")), jpeg);
    QTextImageFormat photo;
    photo.merge(f);
    photo.setName(QStringLiteral("foto.jpg"));
    // The second image is drawn at its own 16×16 size and has no file path property.
    photo.setWidth(16);
    photo.setHeight(16);
    c.insertText(QStringLiteral(" y "), f);
    c.insertImage(photo);
}

void headerFooter(TxContent &content)
{
    // The page is wider than it is tall, and each margin and the header and footer positions get a
    // different value, so any value that gets swapped shows up.
    content.page.pageWidth = 16837;
    content.page.pageHeight = 11906;
    content.page.marginL = 1000;
    content.page.marginT = 1100;
    content.page.marginR = 1200;
    content.page.marginB = 1300;
    content.page.headerPosition = 400;
    content.page.footerPosition = 500;
    content.headerFooterKinds = 15;
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 9);
    const std::pair<TxContent::Kind, QString> texts[] = {{TxContent::Header, QStringLiteral("Cabecera")},
        {TxContent::FirstHeader, QStringLiteral("Primera cabecera")},
        {TxContent::Footer, QStringLiteral("Pie")}, {TxContent::FirstFooter, QStringLiteral("Primer pie")}};
    for (const auto &t : texts) {
        // Each of the four header and footer parts gets its own right-aligned text.
        QTextCursor hc(content.part(t.first));
        hc.setBlockFormat(block(Qt::AlignRight));
        hc.insertText(t.second, f);
    }
    // The body is written from its start. This is why buildEverything runs this builder first and
    // then moves its cursor to the end.
    QTextCursor body(content.body.get());
    body.setBlockFormat(block());
    body.insertText(QStringLiteral("Cuerpo"), f);
}

void lists(QTextCursor &c)
{
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 10);
    c.setBlockFormat(block());
    c.insertText(QStringLiteral("Lista:"), f);
    // Builds two lists in a row, one with a disc bullet and one decimal, each with two items.
    for (auto style : {QTextListFormat::ListDisc, QTextListFormat::ListDecimal}) {
        c.insertBlock(block(), f);
        QTextListFormat lf;
        lf.setStyle(style);
        lf.setIndent(1);
        lf.setProperty(TxProp::ListKind, style == QTextListFormat::ListDisc ? 2 : 4);
        // createList turns the current block into the list's first item.
        QTextList *list = c.createList(lf);
        c.insertText(QStringLiteral("uno"), f);
        // The new block gets a plain block format, which carries no list, so it is added to the
        // list explicitly.
        c.insertBlock(block(), f);
        list->add(c.block());
        c.insertText(QStringLiteral("dos"), f);
    }
    c.insertBlock(block(), f);
    // The block after the last item is taken out of any list it landed in, so "fin" is a plain
    // paragraph.
    if (QTextList *list = c.block().textList())
        list->remove(c.block());
    c.insertText(QStringLiteral("fin"), f);
}

} // namespace

// These names are the keys that build() compares exactly, so the two lists must be changed
// together.
QStringList RoundTripDocuments::features()
{
    return {QStringLiteral("paragraphs"), QStringLiteral("character formats"),
        QStringLiteral("paragraph formats"), QStringLiteral("special characters"), QStringLiteral("table"),
        QStringLiteral("adjacent tables"), QStringLiteral("images"),
        QStringLiteral("header, footer and page"), QStringLiteral("lists")};
}

void RoundTripDocuments::build(const QString &feature, TxContent &content)
{
    // The cursor starts at the beginning of the body. A name that matches no feature leaves the
    // content untouched.
    QTextCursor c(content.body.get());
    if (feature == QLatin1String("paragraphs"))
        paragraphs(c);
    else if (feature == QLatin1String("character formats"))
        characterFormats(c);
    else if (feature == QLatin1String("paragraph formats"))
        paragraphFormats(c);
    else if (feature == QLatin1String("special characters"))
        specialCharacters(c);
    else if (feature == QLatin1String("table"))
        table(c);
    else if (feature == QLatin1String("adjacent tables"))
        adjacentTables(c);
    else if (feature == QLatin1String("images"))
        images(c, *content.body);
    else if (feature == QLatin1String("header, footer and page"))
        headerFooter(content);
    else if (feature == QLatin1String("lists"))
        lists(c);
}

void RoundTripDocuments::buildEverything(TxContent &content)
{
    // Runs first because it writes "Cuerpo" at the very start of the body. The cursor then moves
    // past it.
    headerFooter(content);
    QTextCursor c(content.body.get());
    c.movePosition(QTextCursor::End);
    const QTextCharFormat f = font(QStringLiteral("DejaVu Sans"), 10);
    // Every later builder gets a fresh block, so its opening setBlockFormat formats that new block
    // and not the previous builder's last one.
    c.insertBlock(block(), f);
    characterFormats(c);
    c.insertBlock(block(), f);
    paragraphFormats(c);
    c.insertBlock(block(), f);
    specialCharacters(c);
    c.insertBlock(block(), f);
    table(c);
    c.insertBlock(block(), f);
    images(c, *content.body);
    c.insertBlock(block(), f);
    lists(c);

    // What only the program's own format keeps.
    QTextCharFormat field = f;
    field.setProperty(TxProp::FieldId, 7);
    field.setProperty(TxProp::FieldKind, 3);
    // Appends a space and a "1" run carrying a field id and kind to the header document, which
    // headerFooter has already filled.
    QTextCursor hc(content.header.get());
    hc.movePosition(QTextCursor::End);
    hc.insertText(QStringLiteral(" "), f);
    hc.insertText(QStringLiteral("1"), field);
    // Values the layer keeps for itself in its own property range (image distances, say).
    c.insertBlock(block(), f);
    QImage dot(2, 2, QImage::Format_RGB32);
    dot.fill(Qt::black);
    // The image is registered under the resource name that the image format below uses.
    content.body->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("txobject:1")), dot);
    QTextImageFormat kept;
    kept.merge(f);
    kept.setName(QStringLiteral("txobject:1"));
    kept.setWidth(30);
    kept.setHeight(30);
    // Properties in the range just under LastTxProperty (LastTxProperty - 6 + 1 is LastTxProperty
    // - 5), set on an image, a text run and a paragraph.
    kept.setProperty(TxProp::LastTxProperty - 6 + 1, 120);
    kept.setProperty(TxProp::LastTxProperty - 7, 2);
    c.insertImage(kept);
    QTextCharFormat tagged = f;
    tagged.setProperty(TxProp::LastTxProperty - 1, 1.25);
    c.insertText(QStringLiteral(" marcado"), tagged);
    QTextBlockFormat framed = block(Qt::AlignHCenter);
    framed.setProperty(TxProp::LastTxProperty - 2, 42);
    // Frame properties on a centred paragraph, alongside another value from that range.
    framed.setProperty(TxProp::FrameStyle, 15);
    framed.setProperty(TxProp::FrameLineWidth, 20);
    framed.setProperty(TxProp::FrameDistance, 120);
    c.insertBlock(framed, f);
    c.insertText(QStringLiteral("párrafo enmarcado"), f);
    c.insertBlock(block(), f);
    // insertTable has already moved c past this table, but the cell text is written through the
    // table itself.
    QTextTable *t = insertTable(c, 2, {2256, 6770}, f);
    QTextTableFormat tf = t->format();
    tf.setProperty(TxProp::TableId, 11);
    // The table id and cell attributes are set on the table's format and not on its cells. The
    // attribute list holds integers here.
    tf.setProperty(TxProp::CellAttributes, QVariantList {10, 0, 0, 50, 50});
    t->setFormat(tf);
    t->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("tabla 11"), f);

    // A table as the editor inserts it: as wide as the page, columns in shares of it, the padding
    // and attributes on the table.
    c.movePosition(QTextCursor::End);
    c.insertBlock(block(), f);
    QTextTableFormat editor;
    editor.setBorder(0);
    editor.setCellSpacing(0);
    // The padding of 30 twips (2 units) sits on the table format, not on the cells.
    editor.setCellPadding(30 / 15.0);
    // The widths are percentages of the page, not fixed twips as insertTable sets them.
    editor.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    editor.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 25), QTextLength(QTextLength::PercentageLength, 75)});
    editor.setProperty(TxProp::TableId, 1000);
    // The same attribute values as the table above, but given as doubles.
    editor.setProperty(TxProp::CellAttributes, QVariantList {10.0, 0.0, 0.0, 50.0, 50.0});
    // Inserted with QTextCursor::insertTable directly, so no cell gets a format of its own.
    QTextTable *e = c.insertTable(1, 2, editor);
    e->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("editor"), f);
}
