// A long body on the screen's pages goes through a window of a few of its pages: what the user
// types, deletes and undoes there must do to the document exactly what it does in a short one,
// the pages shown must be the printed ones wherever the user goes, and a key must cost what it
// touches, not the length of the document.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxStatusBar.h"
#include "tests/support/DocumentosLargos.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/HojaVista.h"
#include "tests/support/VistaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QVBoxLayout>
#include <QtTest>
#include <climits>

namespace {

struct Vista : VistaPaginas
{
    void escribir(const QString &keys) { QTest::keyClicks(tx->view(), keys); }
    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(tx->view(), key, mods);
    }
    QImage hoja(int page) const { return hojaVista(tx, page); }
};

// A report-like body: numbered paragraphs, a list, a table every `tables` paragraphs, and a page
// break now and then; `lines` paragraphs in all.
void llenar(TxDocument *doc, int lines, int tables = 97)
{
    QTextCursor c(doc->partForView(TxDocument::Body));
    c.beginEditBlock();
    for (int i = 1; i <= lines; ++i) {
        if (i % 503 == 2 && i > 2)
            c.setBlockFormat(QTextBlockFormat()); // the paragraph after a break breaks no page
        c.insertText(
            QStringLiteral("Trabajador %1 de la obra, oficial de primera con su documento %1X").arg(i));
        if (i % tables == 0) {
            QTextTable *table = c.insertTable(2, 3);
            table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Empresa %1").arg(i));
            table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("Alta"));
            c.movePosition(QTextCursor::End);
        }
        c.insertBlock();
        if (i % 211 == 0) {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDecimal);
            c.createList(list);
            c.insertText(QStringLiteral("Primer punto"));
            c.insertBlock();
            c.insertText(QStringLiteral("Segundo punto"));
            c.insertBlock();
            QTextBlockFormat plain;
            c.setBlockFormat(plain);
        }
        if (i % 503 == 0) {
            QTextBlockFormat breaks;
            breaks.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(breaks);
        }
    }
    c.endEditBlock();
    // The document takes in what came into its body, as after any of its own edits.
    doc->setTextCursor(doc->textCursor());
}

// The two long bodies a window is tried on: `tables` tables of 15 rows, or (none) report-like
// paragraphs with a table now and then.
void filasDeCuerpos()
{
    QTest::addColumn<int>("tables");
    QTest::newRow("párrafos") << 0;
    QTest::newRow("tablas de 15 filas") << 2500;
}

bool cuerpoLargo(Vista &v, int tables)
{
    if (tables > 0)
        return v.doc()->loadFromMemory(DocumentosLargos::tablesRtf(tables, 15), TxCodecs::Rtf, false);
    llenar(v.doc(), 12000);
    return true;
}

// After each step: the body's text with its paragraph and list structure, and the caret.
QString estado(const Vista &v)
{
    QString out;
    for (QTextBlock b = v.body()->begin(); b.isValid(); b = b.next()) {
        out += b.text();
        if (QTextList *list = b.textList())
            out += QStringLiteral("[lista %1]").arg(list->itemNumber(b));
        out += QStringLiteral("[sangría %1]").arg(b.blockFormat().indent());
        out += QLatin1Char('\n');
    }
    const QTextCursor c = v.doc()->textCursor();
    return out + QStringLiteral("cursor %1-%2").arg(c.anchor()).arg(c.position());
}

// A selection from the first cell of the next table to its last, taken away by `key`.
void borrarCeldas(Vista &v, Qt::Key key)
{
    QTextBlock b = v.body()->findBlock(v.doc()->textCursor().position());
    while (b.isValid() && !QTextCursor(b).currentTable())
        b = b.next();
    QTextTable *table = QTextCursor(b).currentTable();
    QVERIFY(table);
    QTextCursor c = table->cellAt(0, 0).firstCursorPosition();
    c.setPosition(table->cellAt(table->rows() - 1, table->columns() - 1).lastCursorPosition().position(),
        QTextCursor::KeepAnchor);
    v.doc()->setTextCursor(c);
    v.tecla(key);
}

struct Paso
{
    const char *nombre;
    std::function<void(Vista &)> hacer;
};

} // namespace

class TstTxWindowView : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TxControl::setWindowThreshold(100000); }
    void keysDoWhatTheyDoInAShortDocument_data();
    void keysDoWhatTheyDoInAShortDocument();
    void keysAnywhereDoWhatTheyDoInAShortDocument_data();
    void keysAnywhereDoWhatTheyDoInAShortDocument();
    void pagesAreThePrintedOnesWhereverTheUserGoes();
    void aPageFarDownShowsItsText();
    void aPageBeginningInATableShowsItsTop();
    void theBodyIsNeverLaidOutWhole();
    void aHeaderIsEnteredOnAnyPage();
    void aKeyCostsWhatItTouches();
    void aWindowReachesAFewPagesPastTheCaret_data();
    void aWindowReachesAFewPagesPastTheCaret();
    void aWindowMadeBeforeTheCountHoldsAFewPages();
    void theWindowAtTheStartHoldsAFewPages_data();
    void theWindowAtTheStartHoldsAFewPages();
    void aKeyAfterAPauseIsNotKeptWaiting_data();
    void aKeyAfterAPauseIsNotKeptWaiting();
};

void TstTxWindowView::keysDoWhatTheyDoInAShortDocument_data()
{
    QTest::addColumn<int>("lineas");
    QTest::addColumn<int>("tablas");
    QTest::newRow("una tabla cada 97 párrafos") << 3000 << 97;
    // Every element a paragraph with its table: each window ends right after a table, where Qt
    // keeps a paragraph of its own after the table.
    QTest::newRow("una tabla tras cada párrafo") << 1200 << 1;
}

// The same keys at the same places, once in the plain view and once through the window: the same
// document, the same caret, after every step.
void TstTxWindowView::keysDoWhatTheyDoInAShortDocument()
{
    QFETCH(int, lineas);
    QFETCH(int, tablas);
    const QList<Paso> pasos = {
        {"letras", [](Vista &v) { v.escribir(QStringLiteral("Obra: Nave 7")); }},
        {"Intro", [](Vista &v) { v.tecla(Qt::Key_Return); }},
        {"Mayús+Intro", [](Vista &v) { v.tecla(Qt::Key_Return, Qt::ShiftModifier); }},
        {"Retroceso", [](Vista &v) { v.tecla(Qt::Key_Backspace); }},
        {"Supr",
            [](Vista &v) {
                v.tecla(Qt::Key_Left);
                v.tecla(Qt::Key_Delete);
            }},
        {"Ctrl+Retroceso", [](Vista &v) { v.tecla(Qt::Key_Backspace, Qt::ControlModifier); }},
        {"Ctrl+Supr", [](Vista &v) { v.tecla(Qt::Key_Delete, Qt::ControlModifier); }},
        {"selección y letra",
            [](Vista &v) {
                v.tecla(Qt::Key_Down);
                v.tecla(Qt::Key_End, Qt::ShiftModifier);
                v.escribir(QStringLiteral("x"));
            }},
        {"Supr sobre varias celdas", [](Vista &v) { borrarCeldas(v, Qt::Key_Delete); }},
        {"Retroceso sobre varias celdas", [](Vista &v) { borrarCeldas(v, Qt::Key_Backspace); }},
        {"Ctrl+Z", [](Vista &v) { v.tecla(Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Z otra vez", [](Vista &v) { v.tecla(Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Y", [](Vista &v) { v.tecla(Qt::Key_Y, Qt::ControlModifier); }},
        {"Retroceso al principio de un punto de lista",
            [](Vista &v) {
                QTextBlock b = v.body()->findBlock(v.doc()->textCursor().position());
                while (b.isValid() && !b.textList())
                    b = b.next();
                QTextCursor c(b);
                v.doc()->setTextCursor(c);
                v.tecla(Qt::Key_Backspace);
            }},
        {"Intro tras un salto de página",
            [](Vista &v) {
                QTextBlock b = v.body()->findBlock(v.doc()->textCursor().position());
                while (
                    b.isValid() && !(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                    b = b.next();
                v.doc()->setTextCursor(QTextCursor(b));
                v.tecla(Qt::Key_Return);
                v.escribir(QStringLiteral("Nueva"));
            }},
        {"Ctrl+Fin y letra",
            [](Vista &v) {
                v.tecla(Qt::Key_End, Qt::ControlModifier);
                v.escribir(QStringLiteral("Fin"));
            }},
        {"Ctrl+Inicio y letra",
            [](Vista &v) {
                v.tecla(Qt::Key_Home, Qt::ControlModifier);
                v.escribir(QStringLiteral("Inicio"));
            }},
        {"Ctrl+Z tres veces",
            [](Vista &v) {
                for (int i = 0; i < 3; ++i)
                    v.tecla(Qt::Key_Z, Qt::ControlModifier);
            }},
        // After a paste, the caret goes up from the column it stood at before the paste.
        {"Ctrl+V y Mayús+Arriba",
            [](Vista &v) {
                v.tecla(Qt::Key_Down);
                v.tecla(Qt::Key_End);
                for (int i = 0; i < 6; ++i)
                    v.tecla(Qt::Key_Left);
                QGuiApplication::clipboard()->setText(
                    QStringLiteral("Pegado aquí\nen dos párrafos, el segundo largo"));
                v.tecla(Qt::Key_V, Qt::ControlModifier);
                v.tecla(Qt::Key_Up, Qt::ShiftModifier);
            }},
        {"Ctrl+V y Abajo",
            [](Vista &v) {
                v.tecla(Qt::Key_Right);
                v.tecla(Qt::Key_V, Qt::ControlModifier);
                v.tecla(Qt::Key_Down);
                v.tecla(Qt::Key_Down, Qt::ShiftModifier);
            }},
    };
    QStringList plain;
    for (const bool windowed : {false, true}) {
        TxControl::setWindowThreshold(windowed ? 1000 : INT_MAX);
        Vista v;
        llenar(v.doc(), lineas, tablas);
        v.doc()->clearUndoRedo();
        QTRY_VERIFY_WITH_TIMEOUT(v.contado() || !windowed, 60000);
        // The caret in the middle, past the first of the pager's pieces.
        QTextBlock middle = v.body()->findBlock(v.body()->characterCount() / 2);
        while (QTextCursor(middle).currentTable() || middle.textList())
            middle = middle.next();
        QTextCursor c(middle);
        c.movePosition(QTextCursor::EndOfBlock);
        v.doc()->setTextCursor(c);
        v.tx->ensureCaretVisible();
        QApplication::processEvents();
        if (windowed) {
            QVERIFY(v.tx->bodyWindow());
            QVERIFY(v.tx->bodyWindow()->from() > 0);
        } else {
            QVERIFY(!v.tx->bodyWindow());
        }
        for (int k = 0; k < pasos.size(); ++k) {
            pasos[k].hacer(v);
            QApplication::processEvents();
            const QString now = estado(v);
            if (!windowed) {
                plain << now;
                continue;
            }
            QVERIFY2(now == plain[k], pasos[k].nombre);
            // The window holds what the body holds over its range.
            const TxVentana *w = v.tx->bodyWindow();
            QVERIFY2(w->followsBody(), pasos[k].nombre);
            QTextCursor held(v.body()->firstBlock());
            held.setPosition(w->from());
            held.setPosition(w->end() - 1, QTextCursor::KeepAnchor);
            QTextCursor shown(w->document());
            shown.setPosition(w->lead());
            shown.setPosition(w->toWindow(w->end() - 1), QTextCursor::KeepAnchor);
            QVERIFY2(shown.selectedText() == held.selectedText(), pasos[k].nombre);
        }
    }
}

void TstTxWindowView::keysAnywhereDoWhatTheyDoInAShortDocument_data()
{
    QTest::addColumn<int>("tablas");
    QTest::addColumn<quint32>("semilla");
    QTest::newRow("una tabla tras cada párrafo") << 1 << 1u;
    QTest::newRow("una tabla cada cuatro párrafos") << 4 << 7u;
}

// Keys that change the text at places drawn at random (a fixed draw), inside tables and at the
// window's edges too, where the windows end right after a table or not: the same document and
// the same caret as in the plain view after every key, and a window that follows its body.
void TstTxWindowView::keysAnywhereDoWhatTheyDoInAShortDocument()
{
    QFETCH(int, tablas);
    QFETCH(quint32, semilla);
    struct Tecla
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Tecla teclas[] = {{Qt::Key_A, {}}, {Qt::Key_Return, {}}, {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_Backspace, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier}};
    struct Paso
    {
        double donde; // of the body's length; every third key goes to a new place
        Tecla tecla;
    };
    QList<Paso> pasos;
    QRandomGenerator azar(semilla);
    for (int i = 0; i < 60; ++i)
        pasos << Paso {azar.generateDouble(), teclas[azar.bounded(int(std::size(teclas)))]};
    QStringList plain;
    for (const bool windowed : {false, true}) {
        TxControl::setWindowThreshold(windowed ? 1000 : INT_MAX);
        Vista v;
        llenar(v.doc(), 1200, tablas);
        v.doc()->clearUndoRedo();
        QTRY_VERIFY_WITH_TIMEOUT(v.contado() || !windowed, 60000);
        for (int k = 0; k < pasos.size(); ++k) {
            if (k % 3 == 0) {
                QTextCursor c(v.body()->firstBlock());
                c.setPosition(int(pasos[k].donde * (v.body()->characterCount() - 1)));
                v.doc()->setTextCursor(c);
                v.tx->ensureCaretVisible();
                QApplication::processEvents();
            }
            v.tecla(pasos[k].tecla.key, pasos[k].tecla.mods);
            QApplication::processEvents();
            const QString now = estado(v);
            const QString paso = QStringLiteral("paso %1").arg(k);
            if (!windowed) {
                plain << now;
                continue;
            }
            QVERIFY2(now == plain[k], qPrintable(paso));
            QVERIFY2(v.tx->bodyWindow()->followsBody(), qPrintable(paso));
        }
    }
}

// The page the status bar names, the pages on the screen and the printed ones agree, at the
// start, in the middle reached by the scroll bar and at the end reached by Ctrl+Fin; a click on
// a page puts the caret where the plain view of the same document has it on the same page.
void TstTxWindowView::pagesAreThePrintedOnesWhereverTheUserGoes()
{
    QList<QPair<int, int>> clicked; // body position, the page the window's view tells
    int pages = 0;
    {
        TxControl::setWindowThreshold(1000);
        Vista v;
        llenar(v.doc(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 60000);
        pages = TxPager(v.doc()->content()).pageCount();
        QCOMPARE(v.tx->view()->pages().size(), pages);
        QVERIFY(pages > 40);
        for (const int page : {1, pages / 2, pages - 3}) {
            const QRectF sheet = v.tx->view()->pages().at(page - 1);
            v.tx->view()->centerOn(sheet.center());
            QApplication::processEvents();
            QVERIFY(v.tx->bodyWindow());
            QVERIFY2(v.tx->windowFirstPage() <= page, qPrintable(QString::number(page)));
            QVERIFY2(tinta(v.hoja(page)), qPrintable(QString::number(page)));
            const QPoint at = v.tx->view()->mapFromScene(sheet.center());
            QTest::mouseClick(v.tx->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QApplication::processEvents();
            const int shown = v.tx->currentPage();
            QVERIFY2(std::abs(shown - page) <= 1, qPrintable(QStringLiteral("%1 %2").arg(shown).arg(page)));
            clicked.append({v.doc()->textCursor().position(), shown});
            // Typed there, the next page scrolled to still shows its text before the count
            // has caught up with the typing.
            v.escribir(QStringLiteral("Obra"));
            v.tecla(Qt::Key_Backspace);
        }
        v.tecla(Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(v.tx->currentPage(), pages);
        QVERIFY(tinta(v.hoja(pages)));
        v.status->updateNow();
        QCOMPARE(v.status->pageText(), QStringLiteral("Página %1 de %1").arg(pages));
    }
    TxControl::setWindowThreshold(INT_MAX);
    Vista plain;
    llenar(plain.doc(), 3000);
    for (const auto &[position, page] : std::as_const(clicked)) {
        QTextCursor c(plain.body()->firstBlock());
        c.setPosition(position);
        plain.doc()->setTextCursor(c);
        plain.tx->ensureCaretVisible();
        QCOMPARE(plain.tx->currentPage(), page);
    }
}

// Past some 1,990 pages one layout of a whole body overflows Qt's fixed point, and the view
// showed blank sheets there: a page far down shows its text like the first.
void TstTxWindowView::aPageFarDownShowsItsText()
{
    Vista v;
    // Two thousand one hundred short pages: a page break before every paragraph.
    QTextCursor c(v.doc()->partForView(TxDocument::Body));
    c.beginEditBlock();
    QTextBlockFormat breaks;
    breaks.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    for (int i = 1; i <= 2100; ++i) {
        if (i > 1)
            c.insertBlock(breaks);
        c.insertText(
            QStringLiteral("Página de la relación número %1, con el texto de su trabajador en ella").arg(i));
        c.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Alta"));
        c.movePosition(QTextCursor::End);
    }
    c.endEditBlock();
    v.doc()->setTextCursor(v.doc()->textCursor());
    QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 60000);
    QCOMPARE(v.tx->view()->pages().size(), 2100);
    for (const int page : {2, 2050, 2100}) {
        v.tx->view()->centerOn(v.tx->view()->pages().at(page - 1).center());
        QApplication::processEvents();
        QVERIFY2(tinta(v.hoja(page)), qPrintable(QString::number(page)));
        // And the text is that page's own: a window beginning at a paragraph with a break before
        // it showed every page one page down.
        const int at = v.body()->find(QStringLiteral("número %1,").arg(page)).selectionStart();
        QVERIFY(at > 0);
        v.doc()->setSelStart(at);
        QApplication::processEvents();
        QCOMPARE(v.tx->currentPage(), page);
    }
}

// Where a table runs over from the page before, the first paragraph on a page stands below its
// top: a window for that page, placed by the scroll, begins above it, and the page shows the rows
// at its top.
void TstTxWindowView::aPageBeginningInATableShowsItsTop()
{
    Vista v;
    QVERIFY(v.doc()->loadFromMemory(DocumentosLargos::tablesRtf(400, 15), TxCodecs::Rtf, false));
    QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 120000);
    const qreal bodyTop = v.doc()->pageMarginT();
    TxInicioTramo below;
    for (const TxInicioTramo &s : v.doc()->pieceStartsSoon()) {
        if (s.page > 20 && s.startY > bodyTop + 1500) {
            below = s;
            break;
        }
    }
    QVERIFY(below.page > 20);
    v.tx->view()->centerOn(v.tx->view()->pages().at(below.page - 1).center());
    QApplication::processEvents();
    QVERIFY(v.tx->bodyWindow());
    const QImage page = v.hoja(below.page);
    const QImage top
        = page.copy(0, int(bodyTop * 0.1), page.width(), int((below.startY - bodyTop - 300) * 0.1));
    QVERIFY2(tinta(top),
        qPrintable(
            QStringLiteral("page %1, its first paragraph %2 twips down").arg(below.page).arg(below.startY)));
}

// Qt lays out whatever document is given a page size, the whole of it, on a timer of its own:
// the window over a long body keeps the body from ever being laid out, so that nothing stops
// the window after the first page is on the screen.
void TstTxWindowView::theBodyIsNeverLaidOutWhole()
{
    Vista v;
    llenar(v.doc(), 4000);
    QVERIFY(v.body()->characterCount() > 100000);
    QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 60000);
    QTest::qWait(300);
    QVERIFY(tinta(v.hoja(1)));
    const QTextLayout *last = v.body()->lastBlock().layout();
    QVERIFY(!last || last->lineCount() == 0);
}

// The window is laid out on whole pages: a double click on the header of a page it shows still
// enters the header there, not the body.
void TstTxWindowView::aHeaderIsEnteredOnAnyPage()
{
    Vista v;
    TxDocument *doc = v.doc();
    doc->setHeaderFooterKinds(TxDocument::Header);
    doc->activateHeaderFooter(TxDocument::Header);
    doc->setSelText(QStringLiteral("Cabecera de la relación"));
    doc->activateHeaderFooter(TxDocument::Body);
    llenar(doc, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 60000);
    const int page = v.tx->view()->pages().size() / 2;
    const QRectF sheet = v.tx->view()->pages().at(page - 1);
    const QPointF inHeader(sheet.left() + doc->pageMarginL() + 300,
        sheet.top() + doc->headerFooterPosition(TxDocument::Header) + 100);
    v.tx->view()->centerOn(inHeader);
    QApplication::processEvents();
    QVERIFY(v.tx->bodyWindow() && v.tx->windowFirstPage() <= page);
    QTest::mouseDClick(v.tx->view()->viewport(), Qt::LeftButton, {}, v.tx->view()->mapFromScene(inHeader));
    QCOMPARE(doc->activePart(), TxDocument::Header);
    QCOMPARE(v.tx->headerFooterPage(), page);
}

// One key in the middle of a document four times as long costs what it costs in the shorter one:
// the page view lays out a window of the same few pages around it, whatever the length, and the key
// reaches that window as the characters it changed, not as the window made again.
void TstTxWindowView::aKeyCostsWhatItTouches()
{
    // The characters the page view lays out for a key in the middle of `lines` paragraphs; -1 when
    // it is not a window, or the key reached it as more than its characters.
    auto laidOutForAKey = [](int lines) {
        Vista v;
        llenar(v.doc(), lines, 10);
        const auto settled = [&] { return v.contado() && v.tx->bodyWindow(); };
        if (!QTest::qWaitFor(settled, 240000))
            return -1;
        QTextBlock middle = v.body()->findBlock(v.body()->characterCount() / 2);
        while (QTextCursor(middle).currentTable() || middle.textList())
            middle = middle.next();
        v.doc()->setTextCursor(QTextCursor(middle));
        v.tx->ensureCaretVisible();
        QApplication::processEvents();
        int laidOut = 0;
        for (int i = 0; i < 5; ++i) {
            v.tecla(Qt::Key_A);
            QApplication::processEvents();
            v.tx->view()->viewport()->grab();
            const TxVentana *window = v.tx->bodyWindow();
            if (!window || !window->holds(v.doc()->textCursor().position())
                || window->lastCopy() != TxVentana::Copy::Text)
                return -1;
            laidOut = std::max(laidOut, window->document()->characterCount());
        }
        return laidOut;
    };
    const int corto = laidOutForAKey(3000);
    const int largo = laidOutForAKey(12000);
    qInfo("una tecla: %d caracteres maquetados con el documento corto, %d con el largo", corto, largo);
    QVERIFY(corto > 0 && largo > 0);
    QVERIFY2(largo < 2 * corto, qPrintable(QStringLiteral("%1 characters against %2").arg(largo).arg(corto)));
}

void TstTxWindowView::aWindowReachesAFewPagesPastTheCaret_data() { filasDeCuerpos(); }

// A key lays out again whatever follows it in the window: a window brought to the caret holds the
// caret's page and the next whole, and not much more, however much a page holds.
void TstTxWindowView::aWindowReachesAFewPagesPastTheCaret()
{
    QFETCH(int, tables);
    Vista v;
    QVERIFY(cuerpoLargo(v, tables));
    QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 240000);
    for (int permille : {300, 550, 800}) {
        const int position = int(qint64(v.body()->characterCount()) * permille / 1000);
        v.doc()->setTextCursor(QTextCursor(v.body()->findBlock(position)));
        QApplication::processEvents();
        const TxVentana *w = v.tx->bodyWindow();
        QVERIFY(w && w->holds(position));
        const QTextDocument *shown = w->document();
        QTextCursor c(const_cast<QTextDocument *>(shown));
        c.setPosition(w->toWindow(v.doc()->textCursor().position()));
        const qreal y = shown->documentLayout()->blockBoundingRect(c.block()).top();
        const int caretPage = int(y / shown->pageSize().height()) + 1;
        const int after = shown->pageCount() - caretPage;
        QVERIFY2(after >= 2 && after <= 4,
            qPrintable(QStringLiteral("%1 pages after the caret's (page %2 of %3 in the window)")
                           .arg(after)
                           .arg(caretPage)
                           .arg(shown->pageCount())));
        QVERIFY(caretPage >= 2);
    }
}

// Before the first count of a long body nothing tells what a page holds: a window brought to the
// caret by a key then reaches a few pages past it, at what the window before held a page, not
// tens of pages of a dense table (each key laid out again every table after it in the window).
void TstTxWindowView::aWindowMadeBeforeTheCountHoldsAFewPages()
{
    Vista v;
    QVERIFY(v.doc()->loadFromMemory(DocumentosLargos::tablesRtf(2500, 15), TxCodecs::Rtf, false));
    QVERIFY(!v.contado());
    QVERIFY(tinta(v.hoja(1)));
    v.doc()->setTextCursor(QTextCursor(v.body()->findBlock(v.body()->characterCount() / 3)));
    v.tecla(Qt::Key_Right);
    QApplication::processEvents();
    QVERIFY(!v.contado());
    const TxVentana *w = v.tx->bodyWindow();
    QVERIFY(w && w->holds(v.doc()->textCursor().position()));
    const QTextDocument *shown = w->document();
    QTextCursor c(const_cast<QTextDocument *>(shown));
    c.setPosition(w->toWindow(v.doc()->textCursor().position()));
    const qreal y = shown->documentLayout()->blockBoundingRect(c.block()).top();
    const int caretPage = int(y / shown->pageSize().height()) + 1;
    QVERIFY2(shown->pageCount() - caretPage <= 6,
        qPrintable(QStringLiteral("page %1 of %2 in the window").arg(caretPage).arg(shown->pageCount())));
    v.escribir(QStringLiteral("Obra"));
    QVERIFY(v.body()->findBlock(v.doc()->textCursor().position()).text().contains(QStringLiteral("Obra")));
}

void TstTxWindowView::theWindowAtTheStartHoldsAFewPages_data() { filasDeCuerpos(); }

// Page 1 is where the user types first (the site's data of a communication). The beginning is
// shown before the count comes through a window that reaches a guess of characters down, tens of
// pages of a dense table; once the count has come, a key there lays out again a few pages after
// it, as anywhere else in the body, not every page of that guess.
void TstTxWindowView::theWindowAtTheStartHoldsAFewPages()
{
    QFETCH(int, tables);
    Vista v;
    QVERIFY(cuerpoLargo(v, tables));
    QVERIFY(tinta(v.hoja(1)));
    QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 240000);
    v.tecla(Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    const TxVentana *w = v.tx->bodyWindow();
    QVERIFY(w && w->holds(0));
    const int pages = w->document()->pageCount();
    QVERIFY2(pages >= 3 && pages <= 5, qPrintable(QStringLiteral("%1 pages in the window").arg(pages)));
    v.escribir(QStringLiteral("Obra"));
    QVERIFY(v.body()->begin().text().startsWith(QStringLiteral("Obra")));
}

void TstTxWindowView::aKeyAfterAPauseIsNotKeptWaiting_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("a letter, which stops the copy") << int(Qt::Key_A);
    QTest::newRow("an arrow, which lets it go on") << int(Qt::Key_Right);
}

// After a pause in the typing the page count begins: the body is copied for it a few slices at
// each turn of the event loop. The first key after the pause comes to the screen while the copy is
// made, as a key typed in a run does: each key is followed by a paint of the view, and an arrow,
// which changes nothing, is painted before the copy is whole. How soon is a time, which a busy
// machine changes: the benchmarks time it.
void TstTxWindowView::aKeyAfterAPauseIsNotKeptWaiting()
{
    QFETCH(int, key);
    Vista v;
    QVERIFY(v.doc()->loadFromMemory(DocumentosLargos::tablesRtf(2500, 15), TxCodecs::Rtf, false));
    QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 240000);
    QVERIFY(v.tx->bodyWindow());
    QTextBlock middle = v.body()->findBlock(v.body()->characterCount() / 2);
    while (QTextCursor(middle).currentTable() || middle.textList())
        middle = middle.next();
    v.doc()->setTextCursor(QTextCursor(middle));
    v.tx->ensureCaretVisible();
    QApplication::processEvents();
    QWidget *viewport = v.tx->view()->viewport();
    struct Paint : QObject
    {
        QEventLoop loop;
        const TxDocument *doc = nullptr;
        bool came = false;
        int copied = -1; // of the body, for the count, when the paint came
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !came) {
                came = true;
                copied = doc->copiedForCount();
                loop.quit();
            }
            return false;
        }
    } paint;
    paint.doc = v.doc();
    viewport->installEventFilter(&paint);
    int painted = 0;
    const auto keyToScreen = [&] {
        paint.came = false;
        v.tecla(Qt::Key(key));
        // The bound only ends the wait for a paint that never comes.
        QTimer::singleShot(EsperaVentana::ms, &paint.loop, &QEventLoop::quit);
        if (!paint.came)
            paint.loop.exec();
        painted += paint.came ? 1 : 0;
    };
    for (int i = 0; i < 5; ++i) {
        keyToScreen();
        QApplication::processEvents();
    }
    // The text still long enough, the copy begins, and the key comes while it is made. (An edit
    // in between, or the arrows would not be after a pause in the typing.)
    const int length = v.body()->characterCount() - 1;
    for (int i = 0; i < 5; ++i) {
        v.tecla(Qt::Key_B);
        // The copy of the text before the key is let go of, and one of the text as it is begins.
        QTRY_COMPARE_WITH_TIMEOUT(v.doc()->copiedForCount(), -1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(v.doc()->copiedForCount() > 0, 60000);
        keyToScreen();
        if (key == Qt::Key_Right)
            QVERIFY2(paint.copied > 0 && paint.copied < length,
                qPrintable(QStringLiteral("%1 of %2 characters copied").arg(paint.copied).arg(length)));
    }
    viewport->removeEventFilter(&paint);
    QCOMPARE(painted, 10);
    QVERIFY(v.tx->bodyWindow());
}

QTEST_MAIN(TstTxWindowView)
#include "tst_txwindowview.moc"
