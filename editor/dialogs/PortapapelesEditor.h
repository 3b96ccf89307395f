#pragma once

#include <QByteArray>
#include <QString>

class QMimeData;

// The editor's rule for pasting from the system clipboard. The clipboard is only read: what the
// user copied stays there, every form of it, for the next paste here or in another program.
class PortapapelesEditor
{
public:
    static const QString RtfMime; // "text/rtf"

    // Key codes and shift bits as the control's key-down event passes them (1 Shift, 2 Ctrl,
    // 4 Alt): Ctrl+V and Shift+Insert are the paste keys, and only they paste.
    static bool esPegado(int key, int shift);

    // What a paste inserts: the rich-text form when the clipboard has one (under the name
    // "text/rtf", "application/rtf" or "text/richtext"), so that formatted text arrives
    // formatted; otherwise its plain text. Nothing when it holds neither.
    struct Contenido
    {
        QByteArray rtf;
        QString texto;
        bool vacio() const { return rtf.isEmpty() && texto.isEmpty(); }
    };
    static Contenido paraPegar(const QMimeData *mime);
};
