#include "WidgetPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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
    QMessageBox box(dialogParent());
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box.setText(text);
    switch (icon) {
    case Information: box.setIcon(QMessageBox::Information); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case NoIcon: break;
    }
    struct Choice { int button; QMessageBox::StandardButton standard; const char *label; };
    const Choice choices[] = {{Ok, QMessageBox::Ok, "Aceptar"},
                              {Yes, QMessageBox::Yes, "Sí"},
                              {No, QMessageBox::No, "No"},
                              {Cancel, QMessageBox::Cancel, "Cancelar"}};
    for (const Choice &c : choices) {
        if (buttons & c.button) {
            QPushButton *b = box.addButton(c.standard);
            b->setText(QString::fromUtf8(c.label));
        }
    }
    if (buttons & Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    const ArrowWhileAsking arrow;
    const int pressed = box.exec();
    for (const Choice &c : choices)
        if (pressed == c.standard)
            return c.button;
    return (buttons & Cancel) ? Cancel : ((buttons & No) ? No : Ok);
}

QString WidgetPrompter::fileName(const FileDialogRequest &request)
{
    QFileDialog dialog(dialogParent(), request.title, request.folder, request.filter);
    if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    const ArrowWhileAsking arrow;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
