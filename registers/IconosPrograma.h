#pragma once

#include <QIcon>
#include <QPixmap>

class QToolButton;
class QWidget;

// The program's pictures: its icon, the toolbar buttons and the splash and about pictures, drawn
// at run time so that they scale with the screen.
namespace IconosPrograma {
QIcon programa();
QIcon boton(const QString &key);
// The print button of the registers: a small printer.
QIcon impresora();
// That button, named `nombre`, with its tooltip and accessible name "Imprimir".
QToolButton *botonImprimir(const QString &nombre, QWidget *padre);
// The splash and about picture: width x height pixels with the program's name and a subtitle.
QPixmap portada(int width, int height, const QString &subtitulo);
}
