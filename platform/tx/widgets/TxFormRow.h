#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QString>

// One labelled field of the control's dialogs: the label is the field's buddy (so its mnemonic
// focuses it) and, without "&" and ":", its accessible name.
namespace TxFormRow {
template <class W> W *addRow(QFormLayout *form, const QString &label, W *field, const char *name)
{
    auto *l = new QLabel(label);
    l->setBuddy(field);
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    form->addRow(l, field);
    return field;
}
}
