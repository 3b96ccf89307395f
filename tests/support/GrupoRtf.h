#pragma once

#include <QByteArray>

// The group of an RTF file that starts with {\word and a blank ("header" finds {\header, not
// {\headerf), its braces matched; empty when there is none.
inline QByteArray grupoRtf(const QByteArray &rtf, const QByteArray &word)
{
    const qsizetype start = rtf.indexOf("{\\" + word + " ");
    int depth = 0;
    for (qsizetype i = start; start >= 0 && i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i; // an escaped brace is text
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth == 0)
            return rtf.mid(start, i - start + 1);
    }
    return QByteArray();
}
