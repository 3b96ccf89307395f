#pragma once

#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

// What the text control's page view shows of a page's sheet, drawn at a tenth of a pixel a
// twip, and whether anything is written on it.
inline QImage hojaVista(const TxControl *tx, int page)
{
    const QRectF sheet = tx->view()->pages().value(page - 1);
    QImage image((sheet.size() * 0.1).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    tx->scene()->render(&painter, QRectF(image.rect()), sheet);
    return image;
}

inline bool tinta(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
    return false;
}
