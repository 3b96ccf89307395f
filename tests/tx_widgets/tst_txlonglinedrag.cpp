// The page view of a long body lays out only a window of a few of its pages, but the status bar's
// line and a drag of the text with the mouse must be what the plain view of the same document
// gives: the line counted from the start of the body, and the dragged text moved (or copied)
// whole, from and to any page, with one undo step.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxPagedTextItem.h"
#include "tests/support/VistaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QDrag>
#include <QDropEvent>
#include <QGraphicsTextItem>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <climits>
#include <functional>

namespace {

// Few characters for a body on a window: a short test document goes through one.
constexpr int Umbral = 10000;

// Companies one after another, each a heading, a paragraph of three lines and a table whose
// second column wraps onto two lines: some 25 pages, every page with lines that are not
// paragraphs of their own, in and out of tables.
QByteArray empresas()
{
    const QByteArray parrafo
        = "Texto previo a la tabla de la empresa, que ocupa varias lineas en la pagina: "
          "relacion de trabajadores, maquinaria y medios auxiliares que aporta a la obra, "
          "con sus documentos y sus fechas de alta y de baja en el registro del proyecto. ";
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\\f0\\fs20\r\n";
    for (int t = 1; t <= 150; ++t) {
        const QByteArray n = QByteArray::number(t);
        rtf += "\\pard\\sb240\\sa120\\fs24\\b Empresa " + n + "\\b0\\fs20\\par\r\n";
        rtf += "\\pard " + parrafo + n + "\\par\r\n";
        for (int r = 1; r <= 5; ++r)
            rtf += "\\trowd\\trgaph70\\cellx3000\\cellx9000\\pard\\intbl Campo " + QByteArray::number(r)
                + "\\cell Valor " + n + "." + QByteArray::number(r) + "\\cell\\row\r\n";
    }
    rtf += "\\pard\\par}";
    return rtf;
}

struct Vista : VistaPaginas
{
    // A point in the text of a page, brought on the screen: in the viewport.
    QPoint enPagina(int page, qreal down = 1500)
    {
        const QRectF sheet = view()->pages().value(page - 1);
        const QPointF at(
            sheet.left() + doc()->pageMarginL() + 500, sheet.top() + doc()->pageMarginT() + down);
        view()->centerOn(at);
        QApplication::processEvents();
        return view()->mapFromScene(at);
    }
    // The middle of a character of the body the view shows, on the screen: in the viewport.
    QPoint enLetra(int position)
    {
        QGraphicsTextItem *item = tx->bodyItem();
        const TxVentana *w = tx->bodyWindow();
        if (w && !w->holds(position)) {
            QTest::qFail("the window does not hold the character", __FILE__, __LINE__);
            return {};
        }
        const int at = w ? w->toWindow(position) : position;
        const QTextBlock block = item->document()->findBlock(at);
        const QRectF r = item->document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
        const QPointF layout = r.topLeft() - block.layout()->boundingRect().topLeft()
            + QPointF(line.cursorToX(at - block.position()) + 20, line.y() + line.height() / 2);
        auto *paged = dynamic_cast<TxPagedTextItem *>(item);
        const QPointF scene = item->mapToScene(paged ? paged->toItem(layout) : layout);
        view()->centerOn(scene);
        QApplication::processEvents();
        return view()->mapFromScene(scene);
    }
    // Dragged and dropped text, as the platform brings it over the view: what the drop did.
    Qt::DropAction soltar(const QPoint &at, const QMimeData *mime, Qt::KeyboardModifiers mods)
    {
        QWidget *viewport = view()->viewport();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, mime, Qt::LeftButton, mods);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, actions, mime, Qt::LeftButton, mods);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, actions, mime, Qt::LeftButton, mods);
        QApplication::sendEvent(viewport, &drop);
        QApplication::processEvents();
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    // The pages counted and shown, and a body shown itself laid out to its end.
    bool listo() const
    {
        const QTextLayout *last = body()->lastBlock().layout();
        return contado() && (tx->bodyWindow() || (last && last->lineCount() > 0));
    }
    QString cuerpo() const
    {
        const QString text = body()->toPlainText();
        return QStringLiteral("cuerpo de %1 caracteres, %2").arg(text.size()).arg(qHash(text));
    }
};

// The body position where a text begins.
int donde(const Vista &v, const QString &text) { return v.body()->find(text).selectionStart(); }

// The caret put in the body, where a text begins and `offset` characters on, by the program.
void caretEn(Vista &v, const QString &text, int offset = 0)
{
    QTextCursor c(v.body()->firstBlock());
    c.setPosition(donde(v, text) + offset);
    v.doc()->setTextCursor(c, true);
    v.tx->ensureCaretVisible();
    QApplication::processEvents();
}

// The document on a view, in the window or in the plain view, its pages counted.
void abrir(Vista &v, bool windowed)
{
    QVERIFY(v.doc()->loadFromMemory(empresas(), TxCodecs::Rtf, false));
    QTRY_VERIFY_WITH_TIMEOUT(v.listo(), 60000);
    QVERIFY2(v.doc()->knownPageCount() > 24, qPrintable(QString::number(v.doc()->knownPageCount())));
    QCOMPARE(v.tx->bodyWindow() != nullptr, windowed);
}

using Hacer = std::function<QString(Vista &)>;

// A selection of two lines from a point of page 3, dragged by a character inside it to where
// `destino` says, the Ctrl key held or not at the drop: the body and the selection left.
Hacer arrastrar(std::function<void(Vista &)> seleccionar, std::function<QPoint(Vista &)> destino,
    Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return [=](Vista &v) {
        seleccionar(v);
        const int inicio = v.doc()->textCursor().selectionStart();
        const int fin = v.doc()->textCursor().selectionEnd();
        if (fin == inicio)
            return QStringLiteral("nada seleccionado");
        // A letter of the selection near its end, which the window holds with the caret.
        int letra = fin - 3;
        while (letra > inicio && !v.body()->characterAt(letra).isLetter())
            --letra;
        const QPoint desde = v.enLetra(letra);
        Qt::DropAction hecho = Qt::IgnoreAction;
        TxControl::setDragRunner([&](QDrag *drag) {
            hecho = v.soltar(destino(v), drag->mimeData(), mods);
            return hecho;
        });
        QWidget *viewport = v.view()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, desde,
            QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
        QMouseEvent move(QEvent::MouseMove, desde + QPoint(40, 20),
            viewport->mapToGlobal(desde + QPoint(40, 20)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, desde + QPoint(40, 20));
        QApplication::processEvents();
        TxControl::setDragRunner({});
        return QStringLiteral("%1 caracteres (%2), %3").arg(fin - inicio).arg(hecho).arg(v.cuerpo());
    };
}

// `hacer` on the document just opened in the plain view, then through the window: the same
// result; `despues` looks at each view once it is done, given the body as it was opened.
void enLasDosVistas(
    const Hacer &hacer, const std::function<void(Vista &, const QString &, const QString &)> &despues)
{
    QString plain;
    for (const bool windowed : {false, true}) {
        TxControl::setWindowThreshold(windowed ? Umbral : INT_MAX);
        Vista v;
        abrir(v, windowed);
        if (QTest::currentTestFailed())
            return;
        const QString original = v.cuerpo();
        const QString now = hacer(v);
        if (QTest::currentTestFailed())
            return;
        if (!windowed)
            plain = now;
        else
            QCOMPARE(now, plain);
        despues(v, original, now);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class TstTxLongLineDrag : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        TxControl::setWindowThreshold(100000);
        TxControl::setDragRunner({});
    }
    void theLineIsCountedFromTheStart_data();
    void theLineIsCountedFromTheStart();
    void draggedTextMovesInTheBody_data();
    void draggedTextMovesInTheBody();
};

void TstTxLongLineDrag::theLineIsCountedFromTheStart_data()
{
    QTest::addColumn<Hacer>("hacer");
    const auto linea = [](Vista &v) {
        v.status->updateNow();
        return QStringLiteral("línea %1, página %2, posición %3")
            .arg(v.tx->currentLine())
            .arg(v.tx->currentPage())
            .arg(v.doc()->textCursor().position());
    };
    QTest::newRow("al principio") << Hacer([=](Vista &v) {
        v.tecla(Qt::Key_Home, Qt::ControlModifier);
        return linea(v);
    });
    QTest::newRow("en la tercera línea de un párrafo de la página 3") << Hacer([=](Vista &v) {
        caretEn(v,
            QStringLiteral(
                "Texto previo a la tabla de la empresa, que ocupa varias lineas en la pagina: relacion de "
                "trabajadores, maquinaria y medios auxiliares que aporta a la obra, con sus documentos y sus "
                "fechas de alta y de baja en el registro del proyecto. 14"),
            230);
        return linea(v);
    });
    QTest::newRow("en una celda de la página 17") << Hacer([=](Vista &v) {
        caretEn(v, QStringLiteral("Valor 100.3"), 4);
        return linea(v);
    });
    QTest::newRow("en la página 20") << Hacer([=](Vista &v) {
        caretEn(v, QStringLiteral("Empresa 118"));
        return linea(v);
    });
    // (What the click falls on, on the sheets as they are drawn: the view caught up with on the
    // press must not move them under the pointer.)
    QTest::newRow("un clic en la página 3, otro en la 10 y otro en la 20") << Hacer([=](Vista &v) {
        QStringList clics;
        for (const int page : {3, 10, 20}) {
            v.clic(v.enPagina(page));
            clics << linea(v);
        }
        return clics.join(QStringLiteral("; "));
    });
    QTest::newRow("en la página 3, la vista en la 22") << Hacer([=](Vista &v) {
        caretEn(v, QStringLiteral("Empresa 14"));
        v.enPagina(22);
        return linea(v);
    });
    QTest::newRow("en la página 20, tras tres párrafos nuevos en la 2") << Hacer([=](Vista &v) {
        caretEn(v, QStringLiteral("Empresa 118"));
        QTextCursor c(v.body()->firstBlock());
        c.setPosition(donde(v, QStringLiteral("Empresa 5")));
        for (int i = 0; i < 3; ++i)
            c.insertBlock();
        QApplication::processEvents();
        const QString before = linea(v);
        if (!QTest::qWaitFor([&] { return v.listo(); }, 60000))
            return QStringLiteral("sin contar");
        return before + QStringLiteral("; contadas las páginas, ") + linea(v);
    });
}

// The line of the caret in the window is the one the plain view gives for the same caret.
void TstTxLongLineDrag::theLineIsCountedFromTheStart()
{
    QFETCH(Hacer, hacer);
    enLasDosVistas(hacer, [](Vista &, const QString &, const QString &) {});
}

void TstTxLongLineDrag::draggedTextMovesInTheBody_data()
{
    QTest::addColumn<Hacer>("hacer");
    const auto dosLineas = [](Vista &v) {
        caretEn(v, QStringLiteral("Empresa 14"), 3);
        v.tecla(Qt::Key_Down, Qt::ShiftModifier, 2);
    };
    const auto hastaLaDoce = [](Vista &v) {
        QTextCursor c(v.body()->firstBlock());
        c.setPosition(donde(v, QStringLiteral("Empresa 14")) + 3);
        c.setPosition(donde(v, QStringLiteral("Empresa 70")) + 3, QTextCursor::KeepAnchor);
        v.doc()->setTextCursor(c, true);
        v.tx->ensureCaretVisible();
        QApplication::processEvents();
    };
    QTest::newRow("dentro de la página")
        << arrastrar(dosLineas, [](Vista &v) { return v.enPagina(3, 9000); });
    QTest::newRow("a otra página de la ventana")
        << arrastrar(dosLineas, [](Vista &v) { return v.enPagina(5, 3000); });
    QTest::newRow("a una página lejos de la ventana")
        << arrastrar(dosLineas, [](Vista &v) { return v.enPagina(21, 3000); });
    QTest::newRow("una selección de la página 3 a la 12, a la 21")
        << arrastrar(hastaLaDoce, [](Vista &v) { return v.enPagina(21, 3000); });
    QTest::newRow("copia con Ctrl") << arrastrar(
        dosLineas, [](Vista &v) { return v.enPagina(5, 3000); }, Qt::ControlModifier);
    QTest::newRow("texto de otro programa") << Hacer([](Vista &v) {
        QMimeData mime;
        mime.setText(QStringLiteral("Texto de otro programa"));
        const Qt::DropAction hecho = v.soltar(v.enPagina(21, 3000), &mime, Qt::NoModifier);
        return QStringLiteral("%1, %2").arg(hecho).arg(v.cuerpo());
    });
}

// The text dragged in the window's view leaves the body as in the plain view, and one undo
// brings it back.
void TstTxLongLineDrag::draggedTextMovesInTheBody()
{
    QFETCH(Hacer, hacer);
    enLasDosVistas(hacer, [](Vista &v, const QString &original, const QString &now) {
        QVERIFY2(!now.endsWith(original), qPrintable(now));
        v.tecla(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(v.cuerpo(), original);
    });
}

QTEST_MAIN(TstTxLongLineDrag)
#include "tst_txlonglinedrag.moc"
