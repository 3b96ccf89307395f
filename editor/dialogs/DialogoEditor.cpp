/*
 * Helpers shared by the editor's dialogs: modal running through DialogoModal, buttons and labels,
 * key filters for numeric boxes, and notices for bad units or refused values. The key filters are
 * called from a dialog's eventFilter and return true when they consumed the event.
 */
#include "DialogoEditor.h"

#include "Medidas.h"

#include "platform/DialogoModal.h"
#include "platform/Prompter.h"

#include <QAbstractSlider>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace DialogoEditor {

int ejecutar(QDialog *dialog)
{
    // Modality is set here, before the shared runner gets the dialog, so every dialog run this way
    // blocks input to all of the application's windows.
    dialog->setWindowModality(Qt::ApplicationModal);
    return DialogoModal::ejecutar(dialog);
}

void setEjecutor(Ejecutor ejecutor) { DialogoModal::setEjecutor(std::move(ejecutor)); }

QPushButton *boton(QDialog *dialog, const QString &caption, const char *name, bool isDefault)
{
    auto *b = new QPushButton(caption, dialog);
    b->setObjectName(QLatin1String(name));
    // Auto-default follows isDefault, so a button that is not the default never takes Enter just
    // by gaining focus.
    b->setAutoDefault(isDefault);
    b->setDefault(isDefault);
    return b;
}

QBoxLayout *botones(QDialog *dialog, QPushButton *ok, QPushButton *cancel, Qt::Orientation orientation)
{
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QBoxLayout *box;
    if (orientation == Qt::Vertical) {
        box = new QVBoxLayout;
        box->addWidget(ok);
        box->addWidget(cancel);
        // In a column the buttons sit on top with the stretch below; in a row the stretch comes
        // first, so the buttons sit at the right.
        box->addStretch();
    } else {
        box = new QHBoxLayout;
        box->addStretch();
        box->addWidget(ok);
        box->addWidget(cancel);
    }
    return box;
}

bool teclaNoNumerica(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const QString text = key->text();
    // Backspace, empty text and control characters pass, so Tab, the arrows and Enter keep
    // working.
    if (key->key() == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint())
        return false;
    // Only a press that types exactly one digit passes; a press typing several characters is
    // refused, even if all of them are digits.
    return !(text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
}

QLabel *etiqueta(const QString &caption, QWidget *field, const char *labelName)
{
    auto *label = new QLabel(caption);
    if (labelName)
        label->setObjectName(QLatin1String(labelName));
    if (field) {
        label->setBuddy(field);
        // "&Vertical: " becomes "Vertical".
        field->setAccessibleName(
            QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    }
    return label;
}

bool unidadValida(int unidad)
{
    // Converting 0 twips is only a probe: a known unit yields a string, an unknown one yields
    // nothing.
    if (Medidas::twips2DlgString(0, unidad))
        return true;
    Prompter::current().message(
        Prompter::NoIcon, QString(), QStringLiteral("Internal Error in Twips2DlgString()"), Prompter::Ok);
    return false;
}

QString textoMedida(double twips, int unidad)
{
    return Medidas::twips2DlgString(twips, unidad).value_or(QString());
}

bool flechasAlSpinner(const QEvent *event, QAbstractSlider *spinner)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    spinner->triggerAction(
        key == Qt::Key_Up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    return true;
}

void rechazar(const QString &text, QWidget *field)
{
    Prompter::info(text, QStringLiteral("Información"));
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    // A combo box's text is selected only when the box is editable and so has a line edit.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

} // namespace DialogoEditor
