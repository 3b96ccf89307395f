/*
 * Builds two pieces shared by the control's dialogs: a Spanish OK/Cancel button row tied to the
 * dialog's accept and reject, and a pass that gives every form label under a dialog one common
 * width. Call alignForms only once every group box and form has been added to the dialog, since it
 * finds them as the dialog's children.
 */
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLocale>
#include <QPushButton>

namespace TxDialogButtons {
// "Aceptar" and "Cancelar" wired to the dialog, with the object names the tests press.
inline QDialogButtonBox *okCancel(QDialog *dialog)
{
    dialog->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setText("Aceptar");
    // The object name, not the caption, is what tests look the button up by, so it must stay as
    // written.
    box->button(QDialogButtonBox::Ok)->setObjectName("btnAceptar");
    box->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    box->button(QDialogButtonBox::Cancel)->setObjectName("btnCancelar");
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// The forms of a dialog's group boxes share one label width, so that their fields line up.
inline void alignForms(QWidget *dialog)
{
    // findChildren searches recursively, so forms inside group boxes are found too.
    const QList<QFormLayout *> forms = dialog->findChildren<QFormLayout *>();
    int width = 0;
    QList<QWidget *> labels;
    for (QFormLayout *form : forms) {
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        for (int row = 0; row < form->rowCount(); ++row) {
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole))
                if (QWidget *label = item->widget()) {
                    labels.append(label);
                    // The width is the widest label hint over all forms: labels of 80 and 120 give
                    // every label a minimum of 120.
                    width = std::max(width, label->sizeHint().width());
                }
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::FieldRole))
                if (QWidget *field = item->widget())
                    field->setSizePolicy(QSizePolicy::Expanding, field->sizePolicy().verticalPolicy());
        }
    }
    // This is a second pass because the shared width is known only after every form has been
    // measured.
    for (QWidget *label : labels)
        label->setMinimumWidth(width);
}
} // namespace TxDialogButtons
