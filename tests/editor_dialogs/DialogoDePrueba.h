#pragma once

#include "editor/dialogs/DialogoEditor.h"
#include "tests/support/EsperaVentana.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// Driving the editor's dialogs as a user does, without waiting on a modal window.
namespace DialogoDePrueba {

template <class W> W *campo(QWidget *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no field %s", name);
    return w;
}

// Shown and active, so that focus moves between the boxes as it does on screen.
inline bool mostrar(QDialog *dialog)
{
    dialog->show();
    QApplication::setActiveWindow(dialog);
    return QTest::qWaitForWindowActive(dialog, EsperaVentana::ms);
}

inline void pulsar(QWidget *dialog, const char *button)
{
    QTest::mouseClick(campo<QPushButton>(dialog, button), Qt::LeftButton);
}

// Clicks a check box or option on its mark, where a click always lands whatever the layout's width.
inline void marcar(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Replaces the box's text by typing, then leaves it with Tab.
inline void escribir(QWidget *dialog, const char *box, const QString &text, bool leave = true)
{
    auto *edit = campo<QLineEdit>(dialog, box);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    if (leave)
        QTest::keyClick(edit, Qt::Key_Tab);
}

// Types into an editable list's text, as a user replaces it.
inline void escribirEnLista(QWidget *dialog, const char *name, const QString &text)
{
    auto *box = campo<QComboBox>(dialog, name);
    box->setFocus(Qt::TabFocusReason);
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(box->lineEdit(), text);
}

// The dialog the code under test runs modally is handed to `script` instead, shown; whatever
// the script leaves open is closed by its window box.
template <class D> void alAbrir(std::function<void(D *)> script)
{
    DialogoEditor::setEjecutor([script](QDialog *d) {
        if (!mostrar(d))
            qWarning("dialog not active");
        script(qobject_cast<D *>(d));
        if (d->isVisible())
            d->close();
        return d->result();
    });
}

// A small picture file to insert: 96 x 48 pixels at 96 dpi.
inline QString imagen(const QTemporaryDir &dir)
{
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const QString path = dir.filePath(QStringLiteral("foto.png"));
    image.save(path);
    return path;
}

} // namespace DialogoDePrueba
