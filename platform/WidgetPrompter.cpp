#include "WidgetPrompter.h"

#include "CajaMensaje.h"
#include "DialogoFicheros.h"
#include "IdiomaEspanol.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

namespace {

// A box can come up while a long operation shows the hourglass: the user needs the arrow to
// answer it, and the hourglass comes back afterwards.
class ArrowWhileAsking
{
public:
    ArrowWhileAsking() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileAsking() { QApplication::restoreOverrideCursor(); }
};

QWidget *dialogParent()
{
    QWidget *w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}

} // namespace

int WidgetPrompter::message(Icon icon, const QString &title, const QString &text, int buttons)
{
    // The window the box stands over can be closed, and freed, while the box is up (a screen
    // reader's commands reach it past the box): the box then goes with it, never twice.
    const QPointer<CajaMensaje> box = new CajaMensaje(buttons, dialogParent());
    box->setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box->setText(text);
    switch (icon) {
    case Information:
        box->setIcon(QMessageBox::Information);
        break;
    case Exclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case Question:
        box->setIcon(QMessageBox::Question);
        break;
    case NoIcon:
        break;
    }
    const ArrowWhileAsking arrow;
    const int resultado = box->exec();
    if (!box) // gone unanswered: as if cancelled
        return (buttons & Cancel) ? Cancel : ((buttons & No) ? No : Ok);
    const int respuesta = box->respuesta(resultado);
    delete box.data();
    return respuesta;
}

QString WidgetPrompter::fileName(const FileDialogRequest &request)
{
    // Freed with the window it stands over when that goes first, as a message box is.
    const QPointer<DialogoFicheros> dialog
        = IdiomaEspanol::dialogoFicheros(request, dialogParent()).release();
    const ArrowWhileAsking arrow;
    dialog->exec();
    if (!dialog)
        return QString();
    const QString elegido = dialog->elegido();
    delete dialog.data();
    return elegido;
}
