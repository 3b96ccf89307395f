#pragma once

#include "registers/Pestanya.h"

// The tab of a register that is not built yet: a notice, and the mode flags and status text the
// frame expects from it. Its status text is the prefix followed by the mode (none when no flag is
// raised), or a fixed text whatever the mode.
class PestanyaPendiente : public Pestanya
{
    Q_OBJECT
public:
    struct Estado
    {
        QString prefijo; // "Control de maquinaria / "
        QString fijo; // "Medios Auxiliares": written whatever the mode
    };

    PestanyaPendiente(const QString &nombre, const QString &aviso, const Estado &estado, QWidget *parent = nullptr);

    ModosRegistro *modosRegistro() override { return &m_modos; }
    void activar() override;

private:
    ModosRegistro m_modos;
    Estado m_estado;
};
