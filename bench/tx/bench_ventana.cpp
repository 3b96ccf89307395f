// bench_ventana ENTRADA.rtf [--teclas N] [--sin-ediciones]
//
// What a window over a long body costs (TxVentana): the document is loaded as the editor loads
// it, the pager lays it out up to past its middle, and from the piece the pager starts nearest the
// middle windows of about 10, 20 and 40 pages are made and laid out as the pager lays out pages.
// For each: the time to make it and to lay it out, whether its pages draw as the pager's do
// (inside the text area; see sameRows), and then, edited through the document as the control
// edits it, the time from the edit to the window laid out again and to its page drawn: a letter
// in a paragraph and in a table cell, Intro, Supr, Ctrl+Z, a 3×3 table inserted and a paragraph
// joined across the window's edge (the window made again). With VENTANA_IMAGENES set, the first
// pages that differ from the pager's are saved in /tmp, the window's and the pager's side by side.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxCutRows.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxTabLeaders.h"
#include "platform/tx/TxTwips.h"
#include "platform/tx/TxVentana.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr double Zoom = 0.5; // of the page images compared

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

long peakMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct Figures
{
    double mean = 0;
    double worst = 0;
};

Figures timed(int times, const std::function<void()> &step)
{
    Figures f;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        const double d = ms(t);
        f.mean += d / times;
        f.worst = std::max(f.worst, d);
    }
    return f;
}

// A page of the window (from 0) drawn as the pager draws a page of a piece.
QImage windowPage(
    const QTextDocument &doc, const TxCutRows &cutRows, int local, const QSizeF &page, double zoom = Zoom)
{
    const double scale = zoom / 15.0;
    QImage image(QSize(qCeil(page.width() * scale), qCeil(page.height() * scale)),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), page), Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, local * page.height(), page.width(), page.height());
    painter.translate(0, -local * page.height());
    painter.setClipRect(context.clip, Qt::IntersectClip);
    cutRows.clip(painter, local);
    doc.documentLayout()->draw(&painter, context);
    TxTabLeaders::draw(painter, doc, context.clip);
    cutRows.draw(painter, local);
    return image;
}

// Whether two page images agree between rows top and bottom (twips): the shades of grey that
// edges take at positions a fraction of a twip apart do not count (the pager starts each piece
// below a blank paragraph of the height where the piece begins, which Qt rounds to 1/64 of its
// unit), nor two rows at most that differ: the pager cuts off the border lines that stand right
// on the edge between two of its pieces (the top border of a row at the top of the text area on
// the last page of a piece, and the bottom border of a table that ends where the next piece
// begins). A page broken elsewhere differs in every line of text.
bool sameRows(const QImage &a, const QImage &b, double top, double bottom)
{
    const double scale = Zoom / 15.0;
    const int from = std::max(0, qFloor(top * scale) + 1);
    const int to = std::min({a.height(), b.height(), qCeil(bottom * scale) - 1});
    int differing = 0;
    for (int y = from; y < to; ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (std::abs(qGray(p[x]) - qGray(q[x])) > 24) {
                ++differing;
                break;
            }
        }
    }
    return differing <= 2;
}

// A position in the window's text from `share` of the way through it (0 its start, 1 its end): the
// first paragraph from there outside tables, or in a cell, one letter into it.
int placeIn(const TxVentana &v, bool inTable, double share = 0.5)
{
    const QTextDocument *body = v.body();
    const int from = v.from() + int((v.end() - v.from()) * share);
    for (QTextBlock b = body->findBlock(std::min(from, v.end() - 2)); b.isValid() && b.position() < v.end();
         b = b.next()) {
        const bool cell = QTextCursor(b).currentTable() != nullptr;
        if (cell == inTable && b.length() > 4)
            return b.position() + 2;
    }
    // Near the end: the last such paragraph.
    for (QTextBlock b = body->findBlock(v.end() - 1); b.isValid() && b.position() >= v.from();
         b = b.previous()) {
        const bool cell = QTextCursor(b).currentTable() != nullptr;
        if (cell == inTable && b.length() > 4)
            return b.position() + 2;
    }
    return -1;
}

struct Window
{
    int pages = 0;
    double make = 0;
    double layout = 0;
    int compared = 0;
    int same = 0;
};

void measureWindow(TxDocument &doc, const TxPager &pager, const std::vector<TxPager::PieceStart> &starts,
    size_t first, int wanted, int keys, bool editing)
{
    QTextDocument *body = doc.partForView(TxDocument::Body);
    size_t last = first + 1;
    while (last < starts.size() && starts[last].page - starts[first].page < wanted)
        ++last;
    if (last >= starts.size()) {
        std::printf("  ventana de %d páginas: el paginador no ha llegado tan lejos\n", wanted);
        return;
    }
    const QRectF text = pager.bodyRect();
    const QSizeF page = pager.pageSize();
    if (!editing && wanted == 10)
        std::printf("  página %.0f×%.0f, texto de %.0f a %.0f (twips)\n", page.width(), page.height(),
            text.top(), text.bottom());
    TxVentana::Layout layout {page, text.left(), text.top(), page.width() - text.right(),
        page.height() - text.bottom(), starts[first].startY};
    Window w;
    QElapsedTimer t;
    t.start();
    auto v = std::make_unique<TxVentana>(body, starts[first].position, starts[last].position, layout);
    w.make = ms(t);
    t.restart();
    w.pages = v->document()->pageCount();
    w.layout = ms(t);
    const int firstPage = starts[first].page;
    // Every page but the last, where the pager's next piece takes over below the window's end.
    const TxCutRows cutRows(*v->document(), text.top(), page.height() - text.bottom());
    for (int local = 0; local < w.pages - 1; ++local) {
        const QImage ours = windowPage(*v->document(), cutRows, local, page);
        const QImage theirs = pager.renderPage(firstPage + local, Zoom);
        ++w.compared;
        const double top = local == 0 ? std::max(text.top(), starts[first].startY) : text.top();
        if (sameRows(ours, theirs, top, text.bottom()))
            ++w.same;
        else if (w.compared - w.same <= 3) {
            std::printf("    la página %d difiere del paginador\n", firstPage + local);
            if (!qEnvironmentVariableIsEmpty("VENTANA_IMAGENES")) {
                ours.save(QStringLiteral("/tmp/vd_ventana_%1.png").arg(firstPage + local));
                theirs.save(QStringLiteral("/tmp/vd_paginador_%1.png").arg(firstPage + local));
            }
        }
    }
    std::printf("  ventana páginas %d-%d (%d págs., %d caracteres): hacer %.1f ms, maquetar %.1f ms; "
                "páginas como las del paginador: %d de %d\n",
        firstPage, firstPage + w.pages - 1, w.pages, v->end() - v->from(), w.make, w.layout, w.same,
        w.compared);
    if (!editing)
        return;

    // The view draws the caret's page after each edit.
    const int caretPage = std::max(0, w.pages / 2);
    auto edit = [&](const char *what, int times, const std::function<void()> &step) {
        QList<TxVentana::Copy> roads;
        const Figures laid = timed(times, [&] {
            step();
            roads << v->lastCopy();
            v->document()->documentLayout()->documentSize(); // laid out already, or now
        });
        const Figures drawn = timed(1, [&] {
            const TxCutRows rows(*v->document(), text.top(), page.height() - text.bottom());
            windowPage(*v->document(), rows, caretPage, page, 1.0); // a page on a 96-dpi screen at 100 %
        });
        const char *names[] = {"fuera", "desplazada", "texto", "elementos", "rehecha"};
        std::printf("    %-34s media %6.2f ms, peor %6.2f ms (+ dibujar la página %5.1f ms)  [%s]\n", what,
            laid.mean, laid.worst, drawn.worst, names[int(roads.value(0))]);
    };
    const int inParagraph = placeIn(*v, false);
    const int inCell = placeIn(*v, true);
    std::printf(
        "    (en el párrafo de la posición %d, en la celda de la posición %d)\n", inParagraph, inCell);
    for (double share : {0.0, 1.0}) {
        int where = placeIn(*v, false, share);
        edit(share == 0 ? "tecla al principio de la ventana" : "tecla al final de la ventana", keys, [&] {
            doc.setSelStart(where++);
            doc.setSelText(QStringLiteral("a"));
        });
    }
    int at = inParagraph;
    edit("tecla en un párrafo", keys, [&] {
        doc.setSelStart(at++);
        doc.setSelText(QStringLiteral("a"));
    });
    at = inCell;
    edit("tecla en una celda", keys, [&] {
        doc.setSelStart(at++);
        doc.setSelText(QStringLiteral("a"));
    });
    edit("Supr en un párrafo", keys, [&] {
        doc.setSelStart(inParagraph);
        doc.setSelLength(1);
        doc.setSelText(QString());
    });
    edit("Intro en un párrafo", keys, [&] {
        doc.setSelStart(inParagraph + 1);
        doc.setSelText(QStringLiteral("\r\n"));
    });
    edit("Ctrl+Z", keys, [&] { doc.undo(); });
    edit("Ctrl+Y", keys, [&] { doc.redo(); });
    edit("Insertar > Tabla 3×3", 3, [&] {
        doc.setSelStart(inParagraph);
        doc.tables().insert(3, 3);
    });
    edit("Ctrl+Z de la tabla", 3, [&] { doc.undo(); });
    if (body->characterAt(v->from() - 1) == QChar::ParagraphSeparator)
        edit("unir párrafos sobre el borde", 1, [&] {
            doc.setSelStart(v->from() - 1);
            doc.setSelLength(1);
            doc.setSelText(QString());
        });
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "uso: bench_ventana ENTRADA.rtf [--teclas N] [--sin-ediciones]\n");
        return 2;
    }
    const QString input = args.takeFirst();
    int keys = 20;
    bool edits = true;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--teclas") && !args.isEmpty())
            keys = std::max(1, args.takeFirst().toInt());
        else if (option == QLatin1String("--sin-ediciones"))
            edits = false;
    }

    TxDocument doc;
    QElapsedTimer t;
    t.start();
    if (!doc.load(input, 0, TxCodecs::Rtf, false)) {
        std::fprintf(stderr, "error al leer %s\n", qPrintable(input));
        return 1;
    }
    QTextDocument *body = doc.partForView(TxDocument::Body);
    std::printf("carga %.0f ms: %d caracteres, %d párrafos, %lld tablas\n", ms(t), body->characterCount(),
        body->blockCount(), static_cast<long long>(body->rootFrame()->childFrames().size()));
    // Shown through windows, the body itself is never laid out: Qt lays nothing out at a null size.
    // (A layout begun goes on in steps on a timer whatever the size: a fresh one never begins.)
    body->setPageSize(QSizeF(0, 0));
    body->setDocumentLayout(nullptr);
    TxTwips::attach(body);

    t.restart();
    std::unique_ptr<TxPager> pager = TxPager::growing(doc.content());
    // The middle of the document, as far as the pager's count goes: half the characters.
    const int middle = body->characterCount() / 2;
    std::vector<TxPager::PieceStart> starts;
    while (pager->layOutMore()) {
        starts = pager->pieceStarts();
        if (starts.back().position > middle && starts.back().page - starts.front().page > 0) {
            // 45 pages past the middle are enough for the largest window.
            size_t k = 0;
            while (k < starts.size() && starts[k].position < middle)
                ++k;
            if (k < starts.size() && starts.back().page - starts[k].page > 45)
                break;
        }
    }
    starts = pager->pieceStarts();
    std::printf(
        "paginador hasta la página %d: %.0f ms (%zu tramos)\n", pager->pageCount(), ms(t), starts.size());
    size_t first = 0;
    while (first < starts.size() && starts[first].position < middle)
        ++first;
    if (first >= starts.size()) {
        std::fprintf(stderr, "no hay tramo pasada la mitad\n");
        return 1;
    }
    for (int pages : {10, 20, 40})
        measureWindow(doc, *pager, starts, first, pages, keys, false);
    // The pager reads the body until it is let go: the edits come after.
    pager.reset();
    if (!edits)
        return 0;

    {
        // The body alone, without a window: what an edit costs the document itself.
        const Figures key = timed(keys, [&] {
            doc.setSelStart(middle);
            doc.setSelText(QStringLiteral("a"));
        });
        std::printf("sin ventana, el cuerpo solo: tecla media %.2f ms, peor %.2f ms\n", key.mean, key.worst);
        const Figures undo = timed(keys, [&] { doc.undo(); });
        std::printf(
            "sin ventana, el cuerpo solo: Ctrl+Z media %.2f ms, peor %.2f ms\n", undo.mean, undo.worst);
        // Qt walks every fragment of a document to find its frames again after one is added or
        // taken away (QTextDocumentPrivate::scan_frames).
        const Figures table = timed(3, [&] {
            doc.setSelStart(middle);
            doc.tables().insert(3, 3);
        });
        std::printf(
            "sin ventana, el cuerpo solo: tabla 3×3 media %.2f ms, peor %.2f ms\n", table.mean, table.worst);
        const Figures untable = timed(3, [&] { doc.undo(); });
        std::printf("sin ventana, el cuerpo solo: Ctrl+Z de la tabla media %.2f ms, peor %.2f ms\n",
            untable.mean, untable.worst);
    }
    // Edits in windows of each size: a fresh pager gives the window its first page (the body as
    // it stands now is the body the pager had, the edits above undone).
    for (int pages : {10, 20, 40}) {
        std::unique_ptr<TxPager> again = TxPager::growing(doc.content());
        std::vector<TxPager::PieceStart> s;
        while (again->layOutMore()) {
            s = again->pieceStarts();
            if (s.size() > first + 1 && s.back().page - s[first].page > pages + 5)
                break;
        }
        s = again->pieceStarts();
        std::printf("ediciones en la ventana de %d páginas:\n", pages);
        measureWindow(doc, *again, s, first, pages, keys, true);
    }
    std::printf("memoria pico %ld MB\n", peakMb());
    return 0;
}
