// A selection in the page view of a long body reaches far past the window of pages the view lays
// out: every way of making one must keep its start and end in the body at any length, show on
// every page it covers, and every command on it must act on all of it, as in a short document.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxFindReplaceDialog.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxStatusBar.h"
#include "tests/support/DocumentosLargos.h"
#include "tests/support/VistaPaginas.h"

#include <QClipboard>
#include <QGraphicsTextItem>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>
#include <climits>
#include <functional>

namespace {

struct Vista : VistaPaginas
{
    QString antes; // the body as it was loaded
    int inicio() const { return doc()->textCursor().selectionStart(); }
    int fin() const { return doc()->textCursor().selectionEnd(); }
    // A point in the text of a page, brought on the screen: in the viewport.
    QPoint enPagina(int page, qreal down = 1500)
    {
        if (page < 1 || page > view()->pages().size()) {
            QTest::qFail(qPrintable(QStringLiteral("the view has %1 pages, not page %2")
                                        .arg(view()->pages().size())
                                        .arg(page)),
                __FILE__, __LINE__);
            return {};
        }
        const QRectF sheet = view()->pages().at(page - 1);
        const QPointF at(
            sheet.left() + doc()->pageMarginL() + 500, sheet.top() + doc()->pageMarginT() + down);
        view()->centerOn(at);
        QApplication::processEvents();
        return view()->mapFromScene(at);
    }
    void moverConBoton(const QPoint &at)
    {
        QWidget *viewport = view()->viewport();
        QMouseEvent move(
            QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QApplication::processEvents();
    }
};

// A long body as the contractor's communication has it, a heading and a line of text before each
// company's table of fifteen rows, in periods of a hundred companies that each begin a page: the
// short one, some 130 pages, for the plain view to lay out whole; the long one, a thousand pages,
// begins and ends with the very same pages. ASTREVIA_PAGINAS_LARGA=10000 (with QTEST_FUNCTION_TIMEOUT
// raised to an hour, 3600000) tries the long one at ten thousand pages, which takes many minutes.
int periodosLarga()
{
    const int pages = qEnvironmentVariableIntValue("ASTREVIA_PAGINAS_LARGA");
    return pages > 1000 ? pages / 30 : 33; // a period takes some 31 pages
}
QByteArray relacion(bool larga)
{
    return DocumentosLargos::tablesRtf(larga ? periodosLarga() * 100 : 400, 15, 100);
}

// A place in the body: from its start in the first half, from its end in the second, so that the
// short and the long body name the same text the same.
QString lugar(const Vista &v, int position)
{
    const int length = v.body()->characterCount();
    return position < length / 2 ? QString::number(position)
                                 : QStringLiteral("fin-%1").arg(length - position);
}

// A count of characters: as it is up to half the body, past that as what it leaves out of it (a
// selection from the start of the body to its end leaves the same out of the short and the long).
QString cuantos(int length, int count)
{
    return count <= length / 2 ? QString::number(count)
                               : QStringLiteral("todos menos %1").arg(length - count);
}

// The selection in the body: its ends and what it holds.
QString seleccion(const Vista &v)
{
    const QString text = v.doc()->textCursor().selectedText();
    return QStringLiteral("%1 a %2 (%3 caracteres, «%4…%5»)")
        .arg(lugar(v, v.inicio()), lugar(v, v.fin()))
        .arg(cuantos(v.body()->characterCount(), text.size()))
        .arg(text.left(30), text.right(30));
}

// The characters of the body's text in [from, to) that are not bold (paragraph ends are no text).
int sinNegrita(const Vista &v, int from, int to)
{
    int regular = 0;
    for (QTextBlock b = v.body()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int start = std::max(from, f.position());
            const int end = std::min(to, f.position() + f.length());
            if (end > start && f.charFormat().fontWeight() < QFont::Bold)
                regular += end - start;
        }
    }
    return regular;
}

QString cuerpo(const Vista &v)
{
    const QString text = v.body()->toPlainText();
    return QStringLiteral("cuerpo de %1 caracteres, %2").arg(text.size()).arg(qHash(text));
}

// What a command that replaces the selection [from, to) of the body `antes` by `puesto` left: the
// rest of the body as it was, or where it differs.
QString resto(const Vista &v, const QString &antes, int from, int to, const QString &puesto)
{
    const QString now = v.body()->toPlainText();
    const QString wanted = antes.left(from) + puesto + antes.mid(to);
    if (now == wanted)
        return QStringLiteral("%1 caracteres quitados, «%2» puesto, el resto intacto")
            .arg(cuantos(int(antes.size()) + 1, to - from), puesto);
    int at = 0;
    while (at < now.size() && at < wanted.size() && now.at(at) == wanted.at(at))
        ++at;
    return QStringLiteral("el cuerpo difiere desde %1 (%2 caracteres en vez de %3)")
        .arg(lugar(v, at))
        .arg(now.size())
        .arg(wanted.size());
}

// The window's item shows the part of the selection the window holds, wherever the screen is.
void muestraLaSeleccion(Vista &v, int page)
{
    v.enPagina(page);
    if (QTest::currentTestFailed())
        return;
    const TxVentana *w = v.tx->bodyWindow();
    QVERIFY(w);
    const int first = w->lead();
    const int last = w->document()->characterCount() - 1;
    const QTextCursor shown = v.tx->bodyItem()->textCursor();
    const bool covers = w->toWindow(v.fin()) > first && w->toWindow(v.inicio()) < last;
    const bool shows = shown.selectionStart() == std::clamp(w->toWindow(v.inicio()), first, last)
        && shown.selectionEnd() == std::clamp(w->toWindow(v.fin()), first, last);
    QVERIFY2(covers && shows,
        qPrintable(QStringLiteral("page %1: the window %2-%3 shows %4-%5 of %6-%7")
                       .arg(page)
                       .arg(w->from())
                       .arg(w->end())
                       .arg(w->toBody(shown.selectionStart()))
                       .arg(w->toBody(shown.selectionEnd()))
                       .arg(v.inicio())
                       .arg(v.fin())));
}

struct Camino
{
    const char *nombre;
    std::function<void(Vista &)> empezar; // where the selection starts from
    std::function<void(Vista &)> hacer;
    // Whether the road begins once the pages are counted again after the commands before it (a
    // pause in the work); otherwise it goes on at once, the window placed by guesses until then.
    bool contado = true;
    // Whether the window the caret ends in leaves out where the selection began (a drag of a few
    // pages may stay within the window the scroll brought, which holds whole pieces of pages).
    bool lejos = true;
};

struct Orden
{
    const char *nombre;
    // What it left, to compare; the command is then undone.
    std::function<QString(Vista &)> hacer;
};

} // namespace

class TstTxLongSelection : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TxControl::setWindowThreshold(100000); }
    void everySelectionHoldsAtAnyLength();
};

// Each way of selecting far, and a command on what it selected, at a thousand pages through the
// window and in the plain view of a short document that begins and ends as it does: the same
// selection, the same result.
void TstTxLongSelection::everySelectionHoldsAtAnyLength()
{
    const auto alPrincipio = [](Vista &v) { v.tecla(Qt::Key_Home, Qt::ControlModifier); };
    const auto alFinal = [](Vista &v) { v.tecla(Qt::Key_End, Qt::ControlModifier); };
    const auto enLaTercera = [](Vista &v) { v.clic(v.enPagina(3)); };
    const QList<Camino> caminos = {
        {"Ctrl+Inicio y Mayús+Abajo 300 veces", alPrincipio,
            [](Vista &v) { v.tecla(Qt::Key_Down, Qt::ShiftModifier, 300); }},
        {"Ctrl+Fin y Mayús+Arriba 300 veces", alFinal,
            [](Vista &v) { v.tecla(Qt::Key_Up, Qt::ShiftModifier, 300); }, false},
        {"Ctrl+Inicio y Mayús+AvPág 20 veces", alPrincipio,
            [](Vista &v) { v.tecla(Qt::Key_PageDown, Qt::ShiftModifier, 20); }},
        {"Ctrl+Fin y Mayús+RePág 20 veces", alFinal,
            [](Vista &v) { v.tecla(Qt::Key_PageUp, Qt::ShiftModifier, 20); }},
        {"un clic en la página 3 y Mayús+clic en la 40", enLaTercera,
            [](Vista &v) { v.clic(v.enPagina(40), Qt::ShiftModifier); }},
        {"arrastrar de la página 3 a la 12, la vista desplazada con el botón pulsado",
            [](Vista &v) {
                QTest::mousePress(v.view()->viewport(), Qt::LeftButton, {}, v.enPagina(3),
                    QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
                QApplication::processEvents();
            },
            [](Vista &v) {
                for (const int page : {5, 8, 12})
                    v.moverConBoton(v.enPagina(page));
                QTest::mouseRelease(v.view()->viewport(), Qt::LeftButton, {}, v.enPagina(12));
                QApplication::processEvents();
            },
            true, false},
        {"un clic en la página 3 y Mayús+Ctrl+Fin", enLaTercera,
            [](Vista &v) { v.tecla(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier); }},
    };
    const QList<Orden> ordenes = {
        {"Ctrl+C",
            [](Vista &v) {
                v.tecla(Qt::Key_C, Qt::ControlModifier);
                const QString copied = QGuiApplication::clipboard()->mimeData()->text();
                return QStringLiteral("copiados %1 caracteres, «%2…%3»")
                    .arg(cuantos(v.body()->characterCount(), copied.size()))
                    .arg(copied.left(30), copied.right(30));
            }},
        {"Ctrl+B",
            [](Vista &v) {
                const int from = v.inicio();
                const int to = v.fin();
                v.tecla(Qt::Key_B, Qt::ControlModifier);
                const QString out = QStringLiteral("%1 caracteres sin negrita").arg(sinNegrita(v, from, to));
                v.tecla(Qt::Key_Z, Qt::ControlModifier);
                return out;
            }},
        {"Supr",
            [](Vista &v) {
                const int from = v.inicio();
                const int to = v.fin();
                v.tecla(Qt::Key_Delete);
                const QString out = resto(v, v.antes, from, to, QString());
                v.tecla(Qt::Key_Z, Qt::ControlModifier);
                return out;
            }},
        {"una letra encima",
            [](Vista &v) {
                const int from = v.inicio();
                const int to = v.fin();
                v.tecla(Qt::Key_X);
                const QString out = resto(v, v.antes, from, to, QStringLiteral("x"));
                v.tecla(Qt::Key_Z, Qt::ControlModifier);
                return out;
            }},
        {"Buscar «Empresa» desde la selección",
            [](Vista &v) {
                v.tx->showFindReplace(Tx::FindDialog);
                TxFindReplaceDialog *find = v.tx->findReplaceDialog();
                TxFindOptions o = find->options();
                o.text = QStringLiteral("Empresa");
                find->setOptions(o);
                const bool found = find->findNext();
                find->close();
                return QStringLiteral("%1 en %2").arg(found).arg(seleccion(v));
            }},
        {"Ctrl+X",
            [](Vista &v) {
                const int from = v.inicio();
                const int to = v.fin();
                v.tecla(Qt::Key_X, Qt::ControlModifier);
                const QString out = resto(v, v.antes, from, to, QString())
                    + QStringLiteral(", cortados %1")
                          .arg(cuantos(int(v.antes.size()) + 1, QGuiApplication::clipboard()->text().size()));
                v.tecla(Qt::Key_Z, Qt::ControlModifier);
                return out;
            }},
    };
    QStringList plain;
    for (const bool windowed : {false, true}) {
        TxControl::setWindowThreshold(windowed ? 100000 : INT_MAX);
        Vista v;
        QVERIFY(v.doc()->loadFromMemory(relacion(windowed), TxCodecs::Rtf, false));
        QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 120000);
        QVERIFY(v.doc()->knownPageCount()
            > (windowed ? std::max(1000, qEnvironmentVariableIntValue("ASTREVIA_PAGINAS_LARGA")) : 100));
        QCOMPARE(v.tx->bodyWindow() != nullptr, windowed);
        v.antes = v.body()->toPlainText();
        const QString original = cuerpo(v);
        int k = 0;
        for (const Camino &camino : caminos) {
            if (windowed && camino.contado)
                QTRY_VERIFY_WITH_TIMEOUT(v.contado(), 120000);
            v.doc()->setTextCursor(QTextCursor(v.body()->firstBlock()));
            v.tx->ensureCaretVisible();
            camino.empezar(v);
            const int desde = v.tx->currentPage();
            camino.hacer(v);
            const QTextCursor hecha = v.doc()->textCursor();
            const QString seleccionada
                = QString::fromUtf8(camino.nombre) + QStringLiteral(": ") + seleccion(v);
            QVERIFY2(v.fin() - v.inicio() > 5000, qPrintable(seleccionada));
            if (!windowed) {
                plain << seleccionada;
            } else {
                QCOMPARE(seleccionada, plain.at(k));
                // Far: the window the caret is in does not hold where the selection began.
                QVERIFY2(!camino.lejos || !v.tx->bodyWindow()->holds(hecha.anchor()),
                    qPrintable(seleccionada
                        + QStringLiteral(" en la ventana %1-%2")
                              .arg(v.tx->bodyWindow()->from())
                              .arg(v.tx->bodyWindow()->end())));
                const int caret = v.tx->currentPage();
                for (const int page : {desde, (desde + caret) / 2, caret}) {
                    muestraLaSeleccion(v, page);
                    if (QTest::currentTestFailed()) {
                        qWarning("%s: página %d", camino.nombre, page);
                        return;
                    }
                }
                QCOMPARE(
                    QString::fromUtf8(camino.nombre) + QStringLiteral(": ") + seleccion(v), seleccionada);
            }
            ++k;
            for (const Orden &orden : ordenes) {
                v.doc()->setTextCursor(hecha);
                const QString now = seleccionada + QStringLiteral(", ") + QString::fromUtf8(orden.nombre)
                    + QStringLiteral(": ") + orden.hacer(v);
                if (!windowed)
                    plain << now;
                else
                    QCOMPARE(now, plain.at(k));
                QCOMPARE(cuerpo(v), original);
                ++k;
            }
        }
    }
}

QTEST_MAIN(TstTxLongSelection)
#include "tst_txlongselection.moc"
