#include "WidgetPrompter.h"

#include "CajaMensaje.h"
#include "IdiomaEspanol.h"

#include <QApplication>
#include <QFileDialog>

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
    CajaMensaje box(buttons, dialogParent());
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box.setText(text);
    switch (icon) {
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Question:
        box.setIcon(QMessageBox::Question);
        break;
    case NoIcon:
        break;
    }
    const ArrowWhileAsking arrow;
    return box.respuesta(box.exec());
}

QString WidgetPrompter::fileName(const FileDialogRequest &request)
{
    const auto dialog = IdiomaEspanol::dialogoFicheros(request, dialogParent());
    const ArrowWhileAsking arrow;
    dialog->exec();
    return dialog->elegido();
}
