#pragma once

class QSaveFile;

namespace SaveFile {

// Puts the written file in place of the old one only when every byte written reached it; on
// failure the old file stays as it was and nothing is left beside it. Every document the
// program writes ends here rather than at QSaveFile::commit(), which writes the bytes still
// buffered as it closes the file but does not notice when that last write fails (a disk that
// fills up, a size limit): the cut file would replace the good one as if all were well.
bool commit(QSaveFile &file);

} // namespace SaveFile
