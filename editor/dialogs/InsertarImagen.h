#pragma once

#include <QString>

class TxDocument;

// "I&magen" of the Insert menu: an image file chosen in the file dialog, inserted at the caret.
namespace InsertarImagen {

// A file-dialog filter ("PNG (*.png);;JPEG (*.jpg *.jpeg)") from the control's list of pairs of
// a description and its patterns ("PNG (*.png)|*.png|JPEG|*.jpg;*.jpeg").
QString filtroDialogo(const QString &pairs);

// InsertImage: nothing when the dialog is cancelled; a file the control cannot read is told in
// a box ("No se puede insertar la imagen: ...") and nothing is inserted. nLeft and nTop are
// accepted and play no part. The dialog starts in `carpeta`. Answers whether an image was
// inserted.
bool InsertImage(bool bInsertAsCharacter, TxDocument *txText, int nLeft = 0, int nTop = 0,
    const QString &carpeta = QString());

} // namespace InsertarImagen
