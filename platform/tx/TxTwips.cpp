#include "TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>

namespace TxTwips {

QPaintDevice *device()
{
    // Layout only asks the device for its resolution: a 1x1 image at 1440 dpi is enough.
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(1440.0 / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return &image;
}

void attach(QTextDocument *document)
{
    if (document)
        document->documentLayout()->setPaintDevice(device());
}

}
