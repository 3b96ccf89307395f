// bench_ventana_vista ENTRADA.rtf [--tramos N] [--teclas N]
//
// A window over a long body shown in the control's page view, as the editor would show it: the
// view's text item shows the window (N of the pager's pieces from the middle of the document, 1
// by default), the keys that change the text are taken before the item and made on the body
// through the document's calls, the window follows the body, and the caret goes back to the item
// at its place in the window. For letters, Supr, Intro, Retroceso, Ctrl+Z and a 3×3 table: the
// time from the key posted to the end of the next paint of the view after it was handled (what is
// on screen), and the longest time the event loop stood still.
//
// Run it under `xvfb-run -a env QT_QPA_PLATFORM=xcb` to time the real drawing.
#include "bench/common/PantallaBench.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxTwips.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/widgets/TxPageView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr qreal SheetGap = 400; // as the control's view

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "uso: bench_ventana_vista ENTRADA.rtf [--tramos N] [--teclas N]\n");
        return 2;
    }
    const QString input = args.takeFirst();
    int pieces = 1;
    int keys = 20;
    while (args.size() >= 2) {
        const QString option = args.takeFirst();
        const int value = std::max(1, args.takeFirst().toInt());
        if (option == QLatin1String("--tramos"))
            pieces = value;
        else if (option == QLatin1String("--teclas"))
            keys = value;
    }
    std::printf("plataforma: %s\n", qPrintable(QGuiApplication::platformName()));

    TxDocument doc;
    if (!doc.load(input, 0, TxCodecs::Rtf, false))
        return 1;
    QTextDocument *body = doc.partForView(TxDocument::Body);
    // Never laid out itself. A document without a view is given the continuous layout on loading,
    // which Qt lays out a step at a time on a timer, up to 200,000 characters a step, whatever
    // page size it is given afterwards: a layout of its own that never starts stops it.
    body->setPageSize(QSizeF(0, 0));
    body->setDocumentLayout(nullptr);
    TxTwips::attach(body);

    // The window: `pieces` of the pager's pieces from the middle of the document.
    std::unique_ptr<TxPager> pager = TxPager::growing(doc.content());
    const int middle = body->characterCount() / 2;
    std::vector<TxPager::PieceStart> starts;
    size_t first = 0;
    while (pager->layOutMore()) {
        starts = pager->pieceStarts();
        first = 0;
        while (first < starts.size() && starts[first].position < middle)
            ++first;
        if (first + pieces < starts.size())
            break;
    }
    starts = pager->pieceStarts();
    if (first + pieces >= starts.size())
        return 1;
    const QRectF text = pager->bodyRect();
    const QSizeF page = pager->pageSize();
    pager.reset();
    const TxPager::PieceStart start = starts[first];
    TxVentana window(body, start.position, starts[first + pieces].position,
        {page, text.left(), text.top(), page.width() - text.right(), page.height() - text.bottom(),
            start.startY});
    QTextDocument *shown = window.document();
    const int pages = shown->pageCount();
    std::printf("ventana: páginas %d a %d, %d caracteres\n", start.page, start.page + pages - 1,
        window.end() - window.from());

    // The view, as the control lays out its pages, with the window's pages on the document's sheets.
    TxPageView view;
    QGraphicsScene scene;
    view.setScene(&scene);
    QGraphicsTextItem *item = TxPageView::createBodyItem();
    scene.addItem(item);
    item->setDocument(shown);
    TxTwips::attach(shown); // the item resets the layout's device
    item->setTextInteractionFlags(Qt::TextEditorInteraction);
    const qreal pitch = page.height() + SheetGap;
    item->setPos(0, (start.page - 1) * pitch);
    view.setBodyPaging(item, page.height(), SheetGap);
    QList<QRectF> sheets;
    for (int k = 0; k < pages; ++k)
        sheets << QRectF(0, (start.page - 1 + k) * pitch, page.width(), page.height());
    view.setPages(sheets);
    scene.setSceneRect(
        QRectF(0, (start.page - 1) * pitch, page.width(), pages * pitch).adjusted(-300, -300, 300, 300));
    const double scale = view.logicalDpiX() / 1440.0;
    view.setTransform(QTransform::fromScale(scale, scale));
    view.resize(1000, 900);
    view.show();
    item->setFocus();

    // The caret in the window, the document's caret in the body.
    auto caretToItem = [&] {
        QTextCursor c(shown);
        const QTextCursor held = doc.textCursor();
        c.setPosition(window.toWindow(held.anchor()));
        c.setPosition(window.toWindow(held.position()), QTextCursor::KeepAnchor);
        item->setTextCursor(c);
    };
    auto caretFromItem = [&] {
        const QTextCursor c = item->textCursor();
        doc.setSelStart(window.toBody(c.selectionStart()));
        doc.setSelLength(c.selectionEnd() - c.selectionStart());
    };
    // The keys that change the text go to the body; the others (the caret's moves) to the item.
    QObject::connect(&view, &TxPageView::aboutToHandle, [&](QEvent *event, bool *consumed) {
        if (event->type() != QEvent::KeyPress)
            return;
        auto *key = static_cast<QKeyEvent *>(event);
        QElapsedTimer handler;
        handler.start();
        caretFromItem();
        const double pulled = bench::ms(handler);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && key->key() == Qt::Key_Z) {
            doc.undo();
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            doc.setSelText(QStringLiteral("\r\n"));
        } else if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            if (doc.selLength() == 0) {
                // Which character goes is the window's to say: it knows the layout's steps.
                QTextCursor c = item->textCursor();
                c.movePosition(key->key() == Qt::Key_Delete ? QTextCursor::NextCharacter
                                                            : QTextCursor::PreviousCharacter,
                    QTextCursor::KeepAnchor);
                doc.setSelStart(window.toBody(c.selectionStart()));
                doc.setSelLength(c.selectionEnd() - c.selectionStart());
            }
            doc.setSelText(QString());
        } else if (!ctrl && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            doc.setSelText(key->text());
        } else {
            return;
        }
        const double edited = bench::ms(handler);
        caretToItem();
        *consumed = true;
        if (bench::ms(handler) > 100)
            std::printf("    (tecla lenta: caret %.1f ms, edición %.1f ms, total %.1f ms)\n", pulled,
                edited - pulled, bench::ms(handler));
    });

    // The caret in the middle of the window, in a paragraph outside tables.
    QTextBlock b = body->findBlock((window.from() + window.end()) / 2);
    while (b.isValid() && (QTextCursor(b).currentTable() || b.length() < 5))
        b = b.next();
    doc.setSelStart(b.position() + 2);
    caretToItem();
    QRectF caret
        = shown->documentLayout()->blockBoundingRect(shown->findBlock(window.toWindow(b.position())));
    view.ensureVisible(QRectF(view.bodyToScene(caret.topLeft()), QSizeF(200, 300)));
    bench::esperar([] { return false; }, 0.5);

    bench::Vigia watch;
    bench::Pantalla screen(&view);
    auto typed = [&](const char *what, int times, int k, Qt::KeyboardModifiers mods, const QString &txt) {
        QList<double> took;
        watch.reiniciar();
        for (int i = 0; i < times; ++i) {
            QElapsedTimer step;
            step.start();
            screen.enviar(new QKeyEvent(QEvent::KeyPress, k, mods, txt),
                new QKeyEvent(QEvent::KeyRelease, k, mods, txt), &view);
            bench::esperar([&] { return screen.fin() >= 0; }, 60);
            took << screen.fin();
            bench::esperar([&] { return step.elapsed() >= 100; }, 1);
        }
        std::sort(took.begin(), took.end());
        std::printf("  %-20s peor %7.1f ms, mediana %7.1f ms, parada %7.1f ms\n", what, took.last(),
            took.value(took.size() / 2), watch.mayor());
    };
    typed("tecla (letra)", keys, Qt::Key_A, {}, QStringLiteral("a"));
    typed("Supr", keys, Qt::Key_Delete, {}, QString());
    typed("Retroceso", keys, Qt::Key_Backspace, {}, QString());
    typed("Intro", keys, Qt::Key_Return, {}, QStringLiteral("\r"));
    typed("Ctrl+Z", keys, Qt::Key_Z, Qt::ControlModifier, QString());
    {
        QList<double> took;
        watch.reiniciar();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            caretFromItem();
            doc.tables().insert(3, 3);
            caretToItem();
            screen.enviar(new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, {}),
                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, {}), &view);
            bench::esperar([&] { return screen.fin() >= 0; }, 60);
            took << bench::ms(t);
            bench::esperar([&] { return t.elapsed() >= 300; }, 1);
        }
        std::sort(took.begin(), took.end());
        std::printf("  %-20s peor %7.1f ms, mediana %7.1f ms, parada %7.1f ms\n", "Tabla 3×3", took.last(),
            took.value(1), watch.mayor());
    }
    // The window and the body still agree where the keys went.
    QTextCursor w(shown), o(body);
    w.setPosition(window.lead());
    w.setPosition(shown->characterCount() - 1, QTextCursor::KeepAnchor);
    o.setPosition(window.from());
    o.setPosition(window.end() - 1, QTextCursor::KeepAnchor);
    std::printf("ventana y cuerpo %s\n", w.selectedText() == o.selectedText() ? "iguales" : "DISTINTOS");
    return 0;
}
