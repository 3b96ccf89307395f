#pragma once

#include <QString>

class QClipboard;

// The editor's rule for the system clipboard. The text control pastes the rich-text (RTF) form
// when there is one; before a paste the clipboard is reduced to that form, so that nothing else
// on it is pasted instead. Only a real paste does this: the user's clipboard is never touched by
// other keys, and a clipboard without a rich-text form (plain text from another program) is left
// as it is, so the paste inserts its text.
class PortapapelesEditor
{
public:
    static const QString RtfMime; // "text/rtf"

    // Key codes and shift bits as the control's key-down event passes them (1 Shift, 2 Ctrl,
    // 4 Alt): Ctrl+V and Shift+Insert are the paste keys, and only they paste.
    static bool esPegado(int key, int shift);

    // PortapapelesSoloRTF, run before every paste: a clipboard with a rich-text form (under the
    // name "text/rtf", "application/rtf" or "text/richtext") keeps only that form, as "text/rtf";
    // any other clipboard is left untouched.
    static void soloRtf(QClipboard *clipboard = nullptr);
};
