// libFuzzer target for the readers that take files from outside: RTF (inserted fragments and
// whole documents) and the program's own .txm. Whatever they accept must also write and read
// back; whatever they refuse must say why.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (int format : {int(TxCodecs::Rtf), int(TxCodecs::Txm)}) {
        TxContent content;
        QString error;
        if (!TxCodecs::load(input, format, content, &error)) {
            if (error.isEmpty())
                std::abort(); // a refusal without a message
            continue;
        }
        QByteArray written;
        if (!TxCodecs::save(content, format, &written, &error))
            std::abort();
        TxContent again;
        if (!TxCodecs::load(written, format, again, &error))
            std::abort(); // we could not read what we wrote
    }
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("ab"));
    cursor.setPosition(1);
    QString error;
    TxCodecs::insert(input, TxCodecs::Rtf, cursor, &error);
    return 0;
}
