/*
 * Builds message boxes from Prompter button flags. A fixed table pairs each flag with its
 * QMessageBox button and Spanish caption. The constructor adds the buttons the flags ask for, and
 * respuesta maps an exec() result back to a flag. Only a box whose flags are exactly Yes|No loses
 * its close button and swallows Escape and close events.
 */
#include "CajaMensaje.h"

#include "Prompter.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

struct Eleccion
{
    int boton;
    QMessageBox::StandardButton estandar;
    const char *rotulo;
};

const Eleccion kElecciones[]
    = {{Prompter::Ok, QMessageBox::Ok, "Aceptar"}, {Prompter::Yes, QMessageBox::Yes, "Sí"},
        {Prompter::No, QMessageBox::No, "No"}, {Prompter::Cancel, QMessageBox::Cancel, "Cancelar"}};

} // namespace

CajaMensaje::CajaMensaje(int botones, QWidget *parent)
    : QMessageBox(parent)
    , m_botones(botones)
    , m_soloSiNo(botones == (Prompter::Yes | Prompter::No))
{
    // The texts carry paths, names and file contents: shown as they are, never read as markup
    // (an <img> naming a device would make the box read it for ever).
    setTextFormat(Qt::PlainText);
    for (const Eleccion &e : kElecciones)
        if (botones & e.boton)
            addButton(e.estandar)->setText(QString::fromUtf8(e.rotulo));
    if (botones & Prompter::Cancel)
        setEscapeButton(QMessageBox::Cancel);
    if (m_soloSiNo)
        setWindowFlags(
            (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
}

int CajaMensaje::respuesta(int resultado) const
{
    for (const Eleccion &e : kElecciones)
        if (resultado == e.estandar && (m_botones & e.boton))
            return e.boton;
    // A result that matches no shown button falls back to Cancel when it is shown, else No, else
    // Ok; on a Yes|No box this gives No.
    return (m_botones & Prompter::Cancel) ? Prompter::Cancel
                                          : ((m_botones & Prompter::No) ? Prompter::No : Prompter::Ok);
}

void CajaMensaje::keyPressEvent(QKeyEvent *event)
{
    if (m_soloSiNo && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void CajaMensaje::closeEvent(QCloseEvent *event)
{
    if (m_soloSiNo) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}
