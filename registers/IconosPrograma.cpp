/*
 * Draws the program's pictures with QPainter at run time: the program icon, the toolbar icons
 * chosen by key, a printer icon with a ready-made print button, and the splash picture. Each
 * picture is painted onto a fresh pixmap and wrapped in a QIcon or returned as is. portada paints
 * programa() into its own picture, so the two share the same helmet design.
 */
#include "IconosPrograma.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace IconosPrograma {

QIcon programa()
{
    // A transparent start keeps the corners outside the rounded square clear.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient: the first colour at the top edge, the second at the bottom.
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
    g.setColorAt(1, QColor(0x0d, 0x33, 0x66));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 60, 60, 12, 12);
    // A safety helmet: the site the program is about.
    p.setBrush(QColor(0xff, 0xc1, 0x07));
    QPainterPath helmet;
    // The dome is a cubic curve from (14, 40) to (50, 40), closed back along its base line.
    helmet.moveTo(14, 40);
    helmet.cubicTo(14, 16, 50, 16, 50, 40);
    helmet.closeSubpath();
    p.drawPath(helmet);
    // The brim overlaps the dome's base by two pixels and is wider on each side.
    p.drawRoundedRect(10, 38, 44, 7, 3, 3);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(14);
    p.setFont(f);
    // The label fills the band from y 46 to 62, under the helmet.
    p.drawText(QRect(0, 46, 64, 16), Qt::AlignCenter, QStringLiteral("32/06"));
    return QIcon(pixmap);
}

QIcon boton(const QString &key)
{
    // Drawn on a 32-pixel grid and scaled down by the toolbar: crisp at any screen density.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x33, 0x3d, 0x4d);
    p.setPen(QPen(ink, 2));
    // A sheet with a folded top-right corner: the outline cuts the corner from (20, 3) to (26, 9),
    // and the polyline draws the fold.
    auto page = [&p](const QColor &fill) {
        QPolygon sheet;
        sheet << QPoint(7, 3) << QPoint(20, 3) << QPoint(26, 9) << QPoint(26, 29) << QPoint(7, 29);
        p.setBrush(fill);
        p.drawPolygon(sheet);
        p.drawPolyline(QPolygon() << QPoint(20, 3) << QPoint(20, 9) << QPoint(26, 9));
    };
    if (key == QLatin1String("Nuevo")) {
        page(Qt::white);
    } else if (key == QLatin1String("Abrir")) {
        p.setBrush(QColor(0xf2, 0xc0, 0x4c));
        p.drawRoundedRect(3, 8, 26, 19, 2, 2);
        p.drawLine(3, 12, 13, 12);
        p.drawLine(13, 12, 15, 8);
    } else if (key == QLatin1String("Guardar")) {
        p.setBrush(QColor(0x2f, 0x6d, 0xb5));
        p.drawRoundedRect(4, 4, 24, 24, 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(9, 4, 14, 9);
        p.drawRect(8, 18, 16, 10);
    } else if (key == QLatin1String("Informe")) {
        page(Qt::white);
        // Three text lines, at y 14, 19 and 24.
        for (int y = 14; y <= 24; y += 5)
            p.drawLine(11, y, 22, y);
    } else if (key == QLatin1String("Ayuda")) {
        p.setBrush(QColor(0x2f, 0x6d, 0xb5));
        // With no pen, the circle has no outline.
        p.setPen(Qt::NoPen);
        p.drawEllipse(3, 3, 26, 26);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRect(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
    } else {
        // The law: a bound book with the section sign.
        p.setBrush(QColor(0x8e, 0x2b, 0x2b));
        // Any key other than the five matched above, the empty key included, gets this book.
        p.drawRoundedRect(6, 3, 21, 26, 2, 2);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(18);
        p.setFont(f);
        p.drawText(QRect(6, 3, 21, 26), Qt::AlignCenter, QStringLiteral("§"));
    }
    return QIcon(pixmap);
}

QPixmap portada(int width, int height, const QString &subtitulo)
{
    // The pixmap is not cleared first, because fillRect paints every pixel with the gradient.
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
    g.setColorAt(1, QColor(0x08, 0x22, 0x44));
    p.fillRect(pixmap.rect(), g);
    // Hazard stripes along the bottom edge.
    p.save();
    p.setClipRect(0, height - 24, width, 24);
    // Each stripe is a parallelogram 12 pixels wide, slanting 24 pixels across the band's 24-pixel
    // height. Starting at x = -24 puts the first stripe's top at 0 to 12, so the left edge is
    // covered, and running past width + 24 covers the right edge.
    for (int x = -24; x < width + 24; x += 24) {
        QPolygon stripe;
        stripe << QPoint(x, height) << QPoint(x + 12, height) << QPoint(x + 36, height - 24)
               << QPoint(x + 24, height - 24);
        p.setBrush(QColor(0xff, 0xc1, 0x07));
        p.setPen(Qt::NoPen);
        p.drawPolygon(stripe);
    }
    p.restore();
    // The icon is drawn 96 pixels square, centred across and a fifth of the way down. The title
    // goes 104 pixels below that point and the subtitle 156 pixels below it.
    programa().paint(&p, QRect(width / 2 - 48, height / 5, 96, 96));
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setBold(true);
    title.setPixelSize(40);
    p.setFont(title);
    p.drawText(QRect(0, height / 5 + 104, width, 50), Qt::AlignCenter, QStringLiteral("Astrevia"));
    QFont sub = p.font();
    sub.setBold(false);
    sub.setPixelSize(15);
    p.setFont(sub);
    // The subtitle wraps inside 20-pixel side margins and a 60-pixel-high box.
    p.drawText(QRect(20, height / 5 + 156, width - 40, 60), Qt::AlignCenter | Qt::TextWordWrap, subtitulo);
    return pixmap;
}

QIcon impresora()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Offsets of .5 put the 1.5-pixel outlines on pixel centres.
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 10)); // paper in
    p.setBrush(QColor(120, 130, 145));
    p.drawRoundedRect(QRectF(3.5, 12.5, 25, 11), 2, 2); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 19.5, 15, 9)); // paper out
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 200, 80));
    p.drawEllipse(QPointF(24.5, 15.5), 1.5, 1.5);
    return QIcon(pm);
}

QToolButton *botonImprimir(const QString &nombre, QWidget *padre)
{
    // The button belongs to padre, which deletes it with itself.
    auto *boton = new QToolButton(padre);
    boton->setObjectName(nombre);
    boton->setIcon(impresora());
    boton->setIconSize(QSize(24, 24));
    boton->setToolTip(QStringLiteral("Imprimir"));
    boton->setAccessibleName(QStringLiteral("Imprimir"));
    boton->setAutoRaise(false);
    // A fixed 44 by 32 size, with the 32-pixel drawing shown at 24 pixels.
    boton->setFixedSize(44, 32);
    return boton;
}

} // namespace IconosPrograma
