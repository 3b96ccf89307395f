/*
 * Sets, reads, empties, locks and watches a record control by testing its class in one fixed
 * order: line edit, multi-line box, combo box, check box, date box. poner, leer, vaciar and
 * alEditar do nothing to a widget of any other class, and leer answers an invalid QVariant for it.
 */
#include "ValorControl.h"

#include "ComboBloqueable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ValorControl {

void poner(QWidget *w, const QVariant &valor)
{
    // A text longer than its box is shown from its beginning, not from where typing would go on.
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        le->setText(valor.toString());
        le->setCursorPosition(0);
    } else if (auto *te = qobject_cast<QPlainTextEdit *>(w)) {
        te->setPlainText(valor.toString());
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        const QString texto = valor.toString();
        // findText answers -1 when no item matches exactly, so the selection clears. An editable
        // box then still shows the text through setEditText.
        cb->setCurrentIndex(cb->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
        if (cb->isEditable()) {
            cb->setEditText(texto);
            cb->lineEdit()->setCursorPosition(0);
        }
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        check->setChecked(valor.toBool());
    } else if (auto *fecha = qobject_cast<QDateEdit *>(w)) {
        fecha->setDate(valor.toDate());
    }
}

QVariant leer(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        return le->text();
    if (auto *te = qobject_cast<QPlainTextEdit *>(w))
        return te->toPlainText();
    if (auto *cb = qobject_cast<QComboBox *>(w))
        return cb->currentText();
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return check->isChecked();
    if (auto *fecha = qobject_cast<QDateEdit *>(w))
        return fecha->date();
    return {};
}

void vaciar(QWidget *w)
{
    // A date box keeps its date, since a date cannot be empty. Every other control gets an empty
    // text, which for a combo box also clears the selection.
    if (qobject_cast<QCheckBox *>(w))
        poner(w, false);
    else if (!qobject_cast<QDateEdit *>(w))
        poner(w, QString());
}

void bloquear(QWidget *w, bool bloqueado)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setReadOnly(bloqueado);
    else if (auto *te = qobject_cast<QPlainTextEdit *>(w))
        te->setReadOnly(bloqueado);
    else if (auto *cb = qobject_cast<ComboBloqueable *>(w))
        cb->setLocked(bloqueado);
    else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QDateEdit *>(w))
        w->setEnabled(!bloqueado);
    // The colours come from the application's palette, not the widget's current one. Locking and
    // then unlocking restores the default colours, and repeated calls never build on each other.
    const QPalette base = QApplication::palette(w);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, bloqueado ? base.color(QPalette::Window) : base.color(QPalette::Base));
    if (qobject_cast<QComboBox *>(w))
        pal.setColor(
            QPalette::Button, bloqueado ? base.color(QPalette::Window) : base.color(QPalette::Button));
    w->setPalette(pal);
}

void alEditar(QWidget *w, QObject *contexto, const std::function<void()> &tocado)
{
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        QObject::connect(le, &QLineEdit::textEdited, contexto, tocado);
    } else if (auto *te = qobject_cast<QPlainTextEdit *>(w)) {
        // A multi-line box has no "edited by the user" signal; the form's own writes are told apart
        // by the caller.
        QObject::connect(te, &QPlainTextEdit::textChanged, contexto, tocado);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        // activated fires only on the user's choice, not on setCurrentIndex. An editable box also
        // reports typing through its line edit.
        QObject::connect(cb, &QComboBox::activated, contexto, tocado);
        if (cb->lineEdit())
            QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, contexto, tocado);
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        QObject::connect(check, &QCheckBox::clicked, contexto, tocado);
    } else if (auto *fecha = qobject_cast<QDateEdit *>(w)) {
        // A date box reports once when editing finishes, not on each step of the date.
        QObject::connect(fecha, &QDateEdit::editingFinished, contexto, tocado);
    }
}

} // namespace ValorControl
