#pragma once

#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// Pieces every register's form is built from, so the tabs look and read alike.
namespace ControlesRegistro {

// A sunken frame around one block of the form.
QFrame *marco(const QString &nombre, QWidget *padre);
// A label for `campo` (none: a label of its own, such as a separator): its buddy, and the field's
// accessible name (the label without its colon) unless the field already has one. `nombre`, when
// given, is the label's object name.
QLabel *etiqueta(const QString &texto, QWidget *campo, QWidget *padre, const QString &nombre = QString());
// A one-line box taking at most `maximo` characters (0: no limit).
QLineEdit *caja(const QString &nombre, int maximo, QWidget *padre);

// The bottom row: the print button on the left, Añadir, Editar, Eliminar and Salir on the right.
struct Botonera
{
    QWidget *barra = nullptr;
    QToolButton *imprimir = nullptr;
    QPushButton *anyadir = nullptr;
    QPushButton *editar = nullptr;
    QPushButton *eliminar = nullptr;
    QPushButton *salir = nullptr;
};
Botonera botonera(QWidget *contenedor, const QString &imprimir, const QString &anyadir, const QString &editar,
    const QString &eliminar, const QString &salir);

// The tab order: `controles` in reading order, then the bottom row from left to right.
void ordenTabulacion(QList<QWidget *> controles, const Botonera &botones);

} // namespace ControlesRegistro
