#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QUrl;

// What a document names outside its own text (an HTML document's pictures, style sheets and
// backgrounds) is read here and nowhere else. A document is untrusted input: it may name a device
// that never ends (/dev/zero), a FIFO that blocks, another user's files or the network.
namespace TxResources {

// The largest file a document may name: a photograph of some tens of megapixels.
constexpr qint64 MaxFileBytes = 20 * 1024 * 1024;

// The bytes behind a name: a data: address, or a regular file of at most MaxFileBytes in
// `folder` or below it (a relative name is taken from there). Anything else - devices, FIFOs,
// links that lead out of the folder, other folders, other schemes such as http - is refused at
// once, never read nor waited on, and so is every file name when `folder` is empty. Empty when
// refused.
QByteArray read(const QUrl &name, const QString &folder);

}
