// The window of pages over a long body, without any view: placed at a caret or at pages, it tells
// the page of any body position as the pager lays it out, inside the window or outside it; it
// maps the caret and the selection into the window and back; it follows an edit before, inside
// or after it; and it asks for a new window only when the caret reaches its edge or leaves it.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/TxVentanaPaginas.h"
#include "tests/support/DocumentosLargos.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>
#include <memory>

class TstTxVentanaPaginas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageStartIsOnItsPage_data();
    void everyPageStartIsOnItsPage();
    void caretAndSelectionMapBothWays_data();
    void caretAndSelectionMapBothWays();
    void followsAnEdit_data();
    void followsAnEdit();
    void newWindowOnlyAtTheEdgeOrOutside_data();
    void newWindowOnlyAtTheEdgeOrOutside();
};

namespace {

// A body of about forty pages of headings, paragraphs and tables running across pages, counted
// once: the pager's pieces tell where each page begins.
struct Largo
{
    std::unique_ptr<TxDocument> doc = std::make_unique<TxDocument>();
    std::vector<TxInicioTramo> starts;
    int pages = 0;

    bool make()
    {
        if (!doc->loadFromMemory(DocumentosLargos::tablesRtf(80, 20), TxCodecs::Rtf, false))
            return false;
        pages = doc->pageCount();
        starts = doc->pieceStartsSoon();
        return pages > 30 && !starts.empty();
    }
    int length() const { return doc->part(TxDocument::Body)->characterCount(); }
    // The first position of the first start on a page.
    int startOf(int page) const
    {
        for (const TxInicioTramo &s : starts)
            if (s.page >= page)
                return s.position;
        return starts.back().position;
    }
    QTextCursor cursor(int anchor, int position) const
    {
        QTextCursor c(doc->partForView(TxDocument::Body));
        c.setPosition(anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        return c;
    }
};

enum class Placed { AtCaret, AtPages };

} // namespace

Q_DECLARE_METATYPE(Placed)

void TstTxVentanaPaginas::initTestCase() { TxVentanaPaginas::setThreshold(1000); }

void TstTxVentanaPaginas::cleanupTestCase() { TxVentanaPaginas::setThreshold(100000); }

void TstTxVentanaPaginas::everyPageStartIsOnItsPage_data()
{
    QTest::addColumn<Placed>("placed");
    QTest::addColumn<int>("page");
    QTest::newRow("at a caret on the first page") << Placed::AtCaret << 1;
    QTest::newRow("at a caret in the middle") << Placed::AtCaret << 20;
    QTest::newRow("at a caret on the last page") << Placed::AtCaret << -1;
    QTest::newRow("at the pages the screen shows, in the middle") << Placed::AtPages << 17;
    QTest::newRow("at the pages the screen shows, at the end") << Placed::AtPages << -2;
}

// Every place a page could begin, as the pager counted them, is told on that very page and after
// the lines the count laid out before it: those the window holds as it lays them out, the others
// as their piece lays out on its own.
void TstTxVentanaPaginas::everyPageStartIsOnItsPage()
{
    QFETCH(Placed, placed);
    QFETCH(int, page);
    Largo largo;
    QVERIFY(largo.make());
    if (page < 0)
        page = largo.pages + 1 + page;
    TxVentanaPaginas ventana(largo.doc.get());
    QVERIFY(ventana.wanted());
    int made = 0;
    connect(&ventana, &TxVentanaPaginas::windowChanged, this, [&made] { ++made; });
    ventana.begin();
    if (placed == Placed::AtCaret)
        ventana.place(largo.startOf(page) + 5);
    else
        ventana.place(-1, page, page + 1);
    QCOMPARE(made, 1);
    const TxVentana *window = ventana.window();
    QVERIFY(window);
    if (placed == Placed::AtCaret) {
        QVERIFY(window->holds(largo.startOf(page) + 5));
    } else {
        QVERIFY(ventana.holdsPages(page, std::min(page + 1, largo.pages)));
        QVERIFY(!ventana.holdsPages(1, largo.pages));
    }
    QCOMPARE(ventana.totalPages(), largo.pages);
    QVERIFY(2 * ventana.pages() < largo.pages);
    int inside = 0;
    int outside = 0;
    for (const TxInicioTramo &s : largo.starts) {
        (window->holds(s.position) ? inside : outside) += 1;
        QCOMPARE(ventana.pageOf(s.position), s.page);
        if (s.lines >= 0)
            QCOMPARE(ventana.lineOf(s.position), s.lines + 1);
    }
    QVERIFY(inside > 0);
    QVERIFY(outside > 0);
}

void TstTxVentanaPaginas::caretAndSelectionMapBothWays_data()
{
    // Offsets from the window's first body position (`from`) or past its end (`end`).
    QTest::addColumn<QString>("anchorFrom");
    QTest::addColumn<int>("anchorOffset");
    QTest::addColumn<QString>("positionFrom");
    QTest::addColumn<int>("positionOffset");
    QTest::newRow("a caret inside") << "from" << 40 << "from" << 40;
    QTest::newRow("a selection inside") << "from" << 40 << "from" << 900;
    QTest::newRow("a selection backwards inside") << "from" << 900 << "from" << 40;
    QTest::newRow("a selection from before the window") << "from" << -3000 << "from" << 600;
    QTest::newRow("a selection past the window's end") << "from" << 600 << "end" << 3000;
    QTest::newRow("a selection over the whole window") << "from" << -3000 << "end" << 3000;
    QTest::newRow("a caret before the window") << "from" << -3000 << "from" << -3000;
}

// A body cursor shows in the window over the same text, its ends kept inside what the window
// holds; the window's cursor goes back to the body where it was.
void TstTxVentanaPaginas::caretAndSelectionMapBothWays()
{
    QFETCH(QString, anchorFrom);
    QFETCH(int, anchorOffset);
    QFETCH(QString, positionFrom);
    QFETCH(int, positionOffset);
    Largo largo;
    QVERIFY(largo.make());
    TxVentanaPaginas ventana(largo.doc.get());
    ventana.begin();
    ventana.place(largo.startOf(15));
    const TxVentana *window = ventana.window();
    QVERIFY(window);
    const int from = window->from();
    const int end = window->end();
    QVERIFY(from > 3000);
    QVERIFY(end + 3000 < largo.length());
    auto at = [&](const QString &base, int offset) { return (base == "from" ? from : end) + offset; };
    const QTextCursor body = largo.cursor(at(anchorFrom, anchorOffset), at(positionFrom, positionOffset));
    // What the window holds of it: the last body position it holds is its last paragraph's end.
    auto held = [&](int position) { return std::clamp(position, from, end - 1); };
    const QTextCursor expected = largo.cursor(held(body.anchor()), held(body.position()));

    const QTextCursor shown = ventana.toShown(body);
    QCOMPARE(shown.document(), window->document());
    QCOMPARE(shown.selectedText(), expected.selectedText());
    const QTextCursor back = ventana.fromShown(shown);
    QCOMPARE(back.document(), largo.doc->part(TxDocument::Body));
    QCOMPARE(back.anchor(), expected.anchor());
    QCOMPARE(back.position(), expected.position());

    // The item's caret as given is not the user's; moved by the user, it is, and a selection
    // being extended keeps the body's anchor even where the window does not hold it.
    ventana.noteShown(shown);
    QVERIFY(!ventana.takeShown(shown, body, false, false));
    QTextCursor moved = shown;
    const bool toStart = moved.position() > window->lead();
    moved.movePosition(toStart ? QTextCursor::Left : QTextCursor::Right, QTextCursor::KeepAnchor);
    const std::optional<QTextCursor> taken = ventana.takeShown(moved, body, true, false);
    QVERIFY(taken);
    QCOMPARE(taken->anchor(), body.anchor());
    QCOMPARE(taken->position(), window->toBody(moved.position()));
    QVERIFY(taken->position() != expected.position());
}

void TstTxVentanaPaginas::followsAnEdit_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("recounted");
    QTest::newRow("before the window, the count not yet come") << "before" << false;
    QTest::newRow("before the window, counted again") << "before" << true;
    QTest::newRow("inside the window, the count not yet come") << "inside" << false;
    QTest::newRow("inside the window, counted again") << "inside" << true;
    QTest::newRow("after the window, the count not yet come") << "after" << false;
    QTest::newRow("after the window, counted again") << "after" << true;
}

// A word taken from a heading, which stays one line, moves no page: after the edit the window holds
// what the body holds over its range, the caret maps to the same text, and every page start,
// moved back by the word taken before it, is still told on its page (until the count comes, from the
// pieces of the last count moved with the edit).
void TstTxVentanaPaginas::followsAnEdit()
{
    QFETCH(QString, where);
    QFETCH(bool, recounted);
    Largo largo;
    QVERIFY(largo.make());
    TxVentanaPaginas ventana(largo.doc.get());
    ventana.begin();
    ventana.place(largo.startOf(20));
    const TxVentana *window = ventana.window();
    QVERIFY(window);
    int remade = 0;
    connect(&ventana, &TxVentanaPaginas::windowChanged, this, [&remade] { ++remade; });
    // A heading ("Empresa n") before, inside or after the window.
    QTextDocument *body = largo.doc->partForView(TxDocument::Body);
    const int target = where == "before" ? window->from() / 2
        : where == "inside"              ? (window->from() + window->end()) / 2
                                         : (window->end() + largo.length()) / 2;
    const QTextCursor heading = body->find(QStringLiteral("Empresa "), target);
    QVERIFY(!heading.isNull());
    QCOMPARE(window->holds(heading.position()), where == "inside");
    QTextCursor edit(heading.block());
    const int at = edit.position();
    edit.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    const int removed = edit.selectedText().size();
    QCOMPARE(edit.selectedText(), QStringLiteral("Empresa "));
    edit.removeSelectedText();
    QCOMPARE(remade, 0); // followed, not made again
    if (recounted)
        QCOMPARE(largo.doc->pageCount(), largo.pages);
    else
        QCOMPARE(largo.doc->knownPageCount(), -1);

    QTextCursor whole(body);
    whole.setPosition(window->from());
    whole.setPosition(window->end() - 1, QTextCursor::KeepAnchor);
    QCOMPARE(ventana.toShown(whole).selectedText(), whole.selectedText());
    const QTextCursor caret = largo.cursor(at, at + 2);
    if (window->holds(at))
        QCOMPARE(ventana.toShown(caret).selectedText(), caret.selectedText());

    int outside = 0;
    for (const TxInicioTramo &s : largo.starts) {
        const int moved = s.position > at ? s.position - removed : s.position;
        outside += window->holds(moved) ? 0 : 1;
        QCOMPARE(ventana.pageOf(moved), s.page);
    }
    QVERIFY(outside > 0);
    QCOMPARE(ventana.totalPages(), largo.pages);
}

void TstTxVentanaPaginas::newWindowOnlyAtTheEdgeOrOutside_data()
{
    // Where the caret stands: at the caret the window was placed at, on the window's first or
    // last page, or a few pages before it; `now`: the user moves it, `moved`: it moved since.
    QTest::addColumn<QString>("caret");
    QTest::addColumn<bool>("now");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("a key in the middle") << "middle" << true << true << false;
    QTest::newRow("a key on the first page") << "first" << true << false << true;
    QTest::newRow("a key on the last page") << "last" << true << false << true;
    QTest::newRow("a key before the window") << "before" << true << false << true;
    QTest::newRow("the document moved it before the window") << "before" << false << true << true;
    QTest::newRow("left before the window, the screen elsewhere") << "before" << false << false << false;
    QTest::newRow("the document moved it on the first page") << "first" << false << true << false;
}

void TstTxVentanaPaginas::newWindowOnlyAtTheEdgeOrOutside()
{
    QFETCH(QString, caret);
    QFETCH(bool, now);
    QFETCH(bool, moved);
    QFETCH(bool, wanted);
    Largo largo;
    QVERIFY(largo.make());
    TxVentanaPaginas ventana(largo.doc.get());
    ventana.begin();
    const int placedAt = largo.startOf(20) + 5;
    ventana.place(placedAt);
    const TxVentana *window = ventana.window();
    QVERIFY(window);
    const int position = caret == "middle" ? placedAt
        : caret == "first"                 ? window->from() + 1
        : caret == "last"                  ? window->end() - 2
                                           : largo.startOf(12);
    const int page = ventana.pageOf(position);
    if (caret == "first")
        QCOMPARE(page, ventana.firstPage());
    if (caret == "last")
        QVERIFY(page >= ventana.lastPage());
    QCOMPARE(ventana.wantsPlaceAt(position, now, moved), wanted);
    // Placed where it is wanted, the window holds the caret away from its edges.
    ventana.place(position);
    QVERIFY(ventana.window()->holds(position));
    QVERIFY(!ventana.wantsPlaceAt(position, true, false));
}

QTEST_MAIN(TstTxVentanaPaginas)
#include "tst_txventanapaginas.moc"
