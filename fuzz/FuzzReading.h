#pragma once

// What both fuzz targets share: a headless application, and the input read as each of the
// formats that take files from outside. A refusal must say why.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

// Font configuration keeps its caches for the whole run: not a leak of ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig\n"; }

inline void startFuzzApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
}

// Calls read(format, content) for every format the input loads as (RTF and .txm).
template <typename Fn> void forEachReading(const uint8_t *data, size_t size, Fn read)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (TxCodecs::Format format : {TxCodecs::Rtf, TxCodecs::Txm}) {
        TxContent content;
        QString error;
        if (TxCodecs::load(input, format, content, &error))
            read(format, content);
        else if (error.isEmpty())
            std::abort(); // a refusal without a message
    }
}
