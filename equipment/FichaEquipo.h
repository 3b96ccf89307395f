#pragma once

#include "ControlesEquipo.h"
#include "Equipo.h"
#include "VarianteEquipo.h"
#include "registers/CamposMostrados.h"
#include "registers/EnlaceCampos.h"

#include <QHash>

class FlexGrid;
class ParClaves;
struct PersonaEnLista;

// The record of a register of equipment as a fill / read-back pair: shows one grid row in the
// controls (keys through their pick-lists), reads the controls back into a record, empties and
// locks them, and remembers which fields the user changed since the row was shown.
class FichaEquipo : public CamposMostrados
{
    Q_OBJECT
public:
    FichaEquipo(ControlesEquipo &controles, const VarianteEquipo &variante, const TablaCampos<Equipo> &tabla,
        QWidget *raiz);

    // The row loader (mostrar): row r of the grid in the controls; row 0 empties them (pick-lists
    // on their blank entry, the search box emptied). A row whose state or indicators cannot be read
    // stops where it fails and empties the controls but the pick-lists, which keep what they show.
    // A new record: texts and boxes empty, the first state, blank pick-lists, no regime.
    void vaciar() override;
    Equipo leer() const;
    Equipo deFila(const FlexGrid &grid, int r) const;
    // An edit never writes back what was not on screen: when the last row could not be shown,
    // every field the user did not change keeps the stored value.
    Equipo conservaLoNoMostrado(Equipo editado, const Equipo &guardado) const;

    void bloquear(bool bloqueado) override;
    // View mode shows the date as text; add and edit mode show the picker with `fecha`.
    void modoFecha(bool vista, const QDateTime &fecha);

    // Pick-list pairs, by kind; the entries keep their positions.
    void cargarPersonas(const QList<PersonaEnLista> &personas);
    void cargarPropietarios(const QList<QPair<QString, QString>> &empresas);
    QList<ParClaves *> pares(CampoEquipo::Tipo tipo) const;

protected:
    bool intentaMostrar(const FlexGrid &grid, int r) override;
    void sinFila(int r) override;

private:
    void vaciarSalvo(bool pares);

    ControlesEquipo &m_c;
    const VarianteEquipo &m_variante;
    EnlaceCampos<Equipo> m_enlace;
    QHash<QString, ParClaves *> m_pares;
};
