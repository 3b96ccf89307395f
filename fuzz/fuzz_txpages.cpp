// libFuzzer target for the whole road a document takes: read (RTF and .txm), laid out on pages,
// the first and the last page drawn, then written in every format, PDF included. Whatever is
// read must paginate into at least one page and write in every format.
#include "FuzzReading.h"

#include "platform/tx/TxPager.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    forEachReading(data, size, [](TxCodecs::Format, const TxContent &content) {
        const TxPager pager(content);
        const int pages = pager.pageCount();
        if (pages < 1)
            std::abort();
        for (int page : {1, pages}) {
            // Small: the drawing code runs whole, the pixels do not matter.
            QImage image(64, 90, QImage::Format_RGB32);
            QPainter painter(&image);
            painter.scale(64.0 / pager.pageSize().width(), 90.0 / pager.pageSize().height());
            pager.drawPage(painter, page);
        }
        for (TxCodecs::Format out : {TxCodecs::Text, TxCodecs::Txm, TxCodecs::Html, TxCodecs::Rtf,
                 TxCodecs::Word, TxCodecs::Xml, TxCodecs::Css}) {
            QByteArray written;
            QString error;
            if (!TxCodecs::save(content, out, &written, &error))
                std::abort(); // every format writes what was read
        }
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(72);
        if (!pager.print(writer, 1, 1) || !pdf.data().startsWith("%PDF"))
            std::abort();
    });
    return 0;
}
