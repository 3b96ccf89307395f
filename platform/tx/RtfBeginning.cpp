#include "RtfBeginning.h"

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

QByteArray RtfBeginning::of(const QByteArray &rtf, qsizetype atLeast)
{
    if (!rtf.startsWith("{\\rtf"))
        return QByteArray();
    const qsizetype n = rtf.size();
    int depth = 0;
    bool inRow = false; // a row begun and not yet closed: cutting there would split it
    qsizetype i = 0;
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            continue;
        }
        if (c == '}') {
            if (--depth <= 0)
                return QByteArray(); // the document ends here anyway
            ++i;
            continue;
        }
        if (c != '\\') {
            ++i;
            continue;
        }
        if (i + 1 >= n)
            break;
        if (!isLetter(rtf[i + 1])) {
            i += 2; // a control symbol: \{ \} \\ and the others are never group marks
            continue;
        }
        const qsizetype wordStart = i + 1;
        qsizetype j = wordStart;
        while (j < n && isLetter(rtf[j]))
            ++j;
        const QByteArray word = rtf.mid(wordStart, j - wordStart);
        const qsizetype paramStart = j;
        if (j < n && rtf[j] == '-')
            ++j;
        while (j < n && isDigit(rtf[j]))
            ++j;
        const qint64 param = rtf.mid(paramStart, j - paramStart).toLongLong();
        if (j < n && rtf[j] == ' ')
            ++j; // the delimiter belongs to the word
        i = j;
        // Raw bytes follow \binN: whatever they hold is data, braces included.
        if (word == "bin") {
            if (param < 0 || param > n - i)
                return QByteArray();
            i += param;
            continue;
        }
        if (depth != 1)
            continue;
        if (word == "trowd" || word == "intbl") {
            inRow = true;
        } else if (word == "pard") {
            inRow = false;
        } else if (word == "row") {
            inRow = false;
            if (i >= atLeast)
                return rtf.left(i) + "}";
        } else if (word == "par" && !inRow && i >= atLeast) {
            return rtf.left(i) + "}";
        }
    }
    return QByteArray();
}
