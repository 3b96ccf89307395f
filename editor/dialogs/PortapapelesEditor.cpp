#include "PortapapelesEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
constexpr int KeyV = 86;
constexpr int KeyInsert = 45;
constexpr int Shift = 1;
constexpr int Ctrl = 2;
} // namespace

const QString PortapapelesEditor::RtfMime = QStringLiteral("text/rtf");

bool PortapapelesEditor::esPegado(int key, int shift)
{
    return (key == KeyV && shift == Ctrl) || (key == KeyInsert && shift == Shift);
}

bool PortapapelesEditor::alPulsarTecla(int key, int shift, QClipboard *clipboard)
{
    if (!esPegado(key, shift))
        return false;
    soloRtf(clipboard);
    return true;
}

void PortapapelesEditor::soloRtf(QClipboard *clipboard)
{
    if (!clipboard)
        clipboard = QGuiApplication::clipboard();
    const QMimeData *mime = clipboard->mimeData();
    if (!mime || !mime->hasFormat(RtfMime))
        return;
    const QByteArray rtf = mime->data(RtfMime);
    if (rtf.trimmed().isEmpty() || mime->formats() == QStringList {RtfMime})
        return;
    auto *only = new QMimeData;
    only->setData(RtfMime, rtf);
    clipboard->setMimeData(only);
}
