// libFuzzer target for the readers that take files from outside: RTF (inserted fragments and
// whole documents) and the program's own .txm. Whatever they accept must also write and read
// back; whatever they refuse must say why.
#include "FuzzReading.h"

#include <QTextCursor>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    forEachReading(data, size, [](TxCodecs::Format format, const TxContent &content) {
        QByteArray written;
        QString error;
        if (!TxCodecs::save(content, format, &written, &error))
            std::abort();
        TxContent again;
        if (!TxCodecs::load(written, format, again, &error))
            std::abort(); // we could not read what we wrote
    });
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("ab"));
    cursor.setPosition(1);
    QString error;
    TxCodecs::insert(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), TxCodecs::Rtf, cursor, &error);
    return 0;
}
