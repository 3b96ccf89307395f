#pragma once

#include <QByteArray>

// The beginning of a long RTF (or .txm) document as a document of its own, to show while the
// whole is read. It ends at a paragraph or a table row closed in the document's own group, so
// that nothing it holds is cut in two; the group's closing brace is added, which is all the
// reader needs to take it as a whole document.
class RtfBeginning
{
public:
    // The first paragraph or row end at or past `atLeast` bytes, outside any table row, and the
    // closing brace; empty when `rtf` is not RTF or has no such end (it is then read only whole).
    static QByteArray of(const QByteArray &rtf, qsizetype atLeast);

private:
    RtfBeginning() = delete;
};
