/*
 * A placeholder tab that shows one centred, wrapped notice and sends a status text when it is
 * activated.
 */
#include "PestanyaPendiente.h"

#include <QLabel>
#include <QVBoxLayout>

PestanyaPendiente::PestanyaPendiente(
    const QString &nombre, const QString &aviso, const Estado &estado, QWidget *parent)
    : Pestanya(parent)
    , m_estado(estado)
{
    setObjectName(nombre);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(aviso);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}

void PestanyaPendiente::activar()
{
    // A non-empty fixed text takes precedence; otherwise the mode flags give the text from the
    // prefix. Nothing is sent when the result is empty.
    const QString texto = m_estado.fijo.isEmpty() ? m_modos.textoEstado(m_estado.prefijo) : m_estado.fijo;
    if (!texto.isEmpty())
        emit estado(texto);
}
