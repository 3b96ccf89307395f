/*
 * Writes content through the RTF writer and reads it through the RTF reader, reporting the
 * reader's error text on a failed read when asked.
 */
#include "TxmCodec.h"

#include "RtfReader.h"
#include "RtfWriter.h"

QByteArray TxmCodec::write(const TxContent &content) { return RtfWriter(true).write(content); }

bool TxmCodec::read(const QByteArray &data, TxContent &out, QString *error)
{
    RtfReader reader;
    if (reader.read(data, out))
        return true;
    if (error)
        *error = reader.errorString();
    return false;
}
