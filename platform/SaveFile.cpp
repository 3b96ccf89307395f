#include "SaveFile.h"

#include <QSaveFile>

namespace SaveFile {

bool commit(QSaveFile &file)
{
    bool written = file.isOpen();
    // One flush writes one block of the buffer: a failed one stops at once.
    while (written && file.bytesToWrite() > 0)
        written = file.flush();
    if (written && file.commit())
        return true;
    file.cancelWriting();
    return false;
}

} // namespace SaveFile
