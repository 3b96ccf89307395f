/*
 * Recognises the paste keys and picks what to paste from the clipboard's MIME data, preferring
 * rich text to plain text.
 */
#include "PortapapelesEditor.h"

#include <QMimeData>

namespace {
constexpr int KeyV = 86;
constexpr int KeyInsert = 45;
constexpr int Shift = 1;
constexpr int Ctrl = 2;

// The rich-text form of what another program copied, under whichever name it gave it.
QByteArray formaRtf(const QMimeData &mime)
{
    // The names are tried in order, so text/rtf wins when several are present.
    for (const QString &name :
        {PortapapelesEditor::RtfMime, QStringLiteral("application/rtf"), QStringLiteral("text/richtext")}) {
        if (mime.hasFormat(name))
            return mime.data(name);
    }
    return QByteArray();
}
} // namespace

const QString PortapapelesEditor::RtfMime = QStringLiteral("text/rtf");

bool PortapapelesEditor::esPegado(int key, int shift)
{
    // The shift bits must match exactly, so Ctrl+Shift+V is not a paste.
    return (key == KeyV && shift == Ctrl) || (key == KeyInsert && shift == Shift);
}

PortapapelesEditor::Contenido PortapapelesEditor::paraPegar(const QMimeData *mime)
{
    Contenido contenido;
    if (!mime)
        return contenido;
    const QByteArray rtf = formaRtf(*mime);
    // Rich text that is only whitespace counts as absent, and plain text is used instead.
    if (!rtf.trimmed().isEmpty())
        contenido.rtf = rtf;
    else if (mime->hasText())
        contenido.texto = mime->text();
    return contenido;
}
