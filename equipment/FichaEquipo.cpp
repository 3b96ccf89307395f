/*
 * Binds one equipment variant's field list to its controls. Each field's tipo decides how a grid
 * cell is shown, how the control is emptied and how it is read back into an Equipo. Person and
 * owner fields go through ParClaves pick-lists held by column name. Changes are tracked through
 * the base class's vigilar and tocado. intentaMostrar, vaciarSalvo and leer all walk
 * variante.campos in order, so that order also fixes which grid column holds each field.
 */
#include "FichaEquipo.h"

#include "EquipoRecords.h"
#include "EstadoConservacion.h"
#include "IndicadorCasilla.h"
#include "SelectorFecha.h"
#include "platform/FlexGrid.h"
#include "registers/IdentificadorElemento.h"
#include "registers/ParClaves.h"
#include "registers/ValorControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

FichaEquipo::FichaEquipo(ControlesEquipo &controles, const VarianteEquipo &variante,
    const TablaCampos<Equipo> &tabla, QWidget *raiz)
    : CamposMostrados(raiz)
    , m_c(controles)
    , m_variante(variante)
    , m_enlace(tabla, raiz)
{
    // Person and owner fields get a pick-list with a blank entry (ConHueco), stored in m_pares
    // under the column name that the later lookups by c.columna use.
    for (const CampoEquipo &c : variante.campos) {
        QWidget *w = m_c.control(c.columna);
        const QString columna = c.columna;
        if (c.tipo == CampoEquipo::Persona || c.tipo == CampoEquipo::Propietario)
            m_pares.insert(c.columna,
                new ParClaves(
                    qobject_cast<QComboBox *>(w), m_c.claves(c.columna), ParClaves::ConHueco, this));
        // The date field's edits are reported by the picker's editado signal. The column is
        // captured by value so that each connection marks its own field.
        if (c.tipo == CampoEquipo::Fecha)
            connect(m_c.selectorFecha, &SelectorFecha::editado, this, [this, columna] { tocado(columna); });
        else
            vigilar(w, columna);
    }
}

QList<ParClaves *> FichaEquipo::pares(CampoEquipo::Tipo tipo) const
{
    QList<ParClaves *> out;
    // The pairs come back in field order on every call, so activar can save keys by index and
    // restore them to the same lists.
    for (const CampoEquipo &c : m_variante.campos)
        if (c.tipo == tipo)
            out.append(m_pares.value(c.columna));
    return out;
}

void FichaEquipo::cargarPersonas(const QList<PersonaEnLista> &personas)
{
    QList<QPair<QString, QString>> entradas;
    // Each entry pairs the name that is shown with the DNI that is stored as the key.
    for (const PersonaEnLista &p : personas)
        entradas.append({p.nombre, p.dni});
    for (ParClaves *par : pares(CampoEquipo::Persona))
        par->cargar(entradas);
}

void FichaEquipo::cargarPropietarios(const QList<QPair<QString, QString>> &empresas)
{
    for (ParClaves *par : pares(CampoEquipo::Propietario))
        par->cargar(empresas);
}

void FichaEquipo::sinFila(int r)
{
    m_c.busqueda->clear();
    // Row 0 empties everything, pick-lists included; for any other row (one that failed to show),
    // the pick-lists keep their current entry.
    vaciarSalvo(r > 0);
}

bool FichaEquipo::intentaMostrar(const FlexGrid &grid, int r)
{
    for (int i = 0; i < m_variante.campos.size(); ++i) {
        const CampoEquipo &c = m_variante.campos.at(i);
        // Field i is read from grid column i + 1, so column 0 holds no field.
        const QString texto = grid.TextMatrix(r, i + 1);
        QWidget *w = m_c.control(c.columna);
        switch (c.tipo) {
        case CampoEquipo::Identificador:
            // The grid holds the stored identifier, and the entry box gets it without its first
            // two characters.
            ValorControl::poner(m_c.id, IdentificadorElemento::identificadorMostrado(texto));
            break;
        case CampoEquipo::Texto:
        case CampoEquipo::TextoLargo:
        case CampoEquipo::Regimen:
            ValorControl::poner(w, texto);
            break;
        case CampoEquipo::Fecha:
            // Only the text box is filled here; the picker gets its value from modoFecha.
            ValorControl::poner(m_c.textoFecha, texto);
            break;
        case CampoEquipo::Estado: {
            const auto codigo = EstadoConservacion::codigoDe(texto);
            // Returning false partway leaves the earlier fields already filled, and the caller
            // then empties the controls.
            if (!codigo)
                return false;
            static_cast<QComboBox *>(w)->setCurrentIndex(*codigo);
            break;
        }
        case CampoEquipo::Indicador: {
            const auto marcado = IndicadorCasilla::leido(texto);
            if (!marcado)
                return false;
            static_cast<QCheckBox *>(w)->setChecked(*marcado);
            break;
        }
        case CampoEquipo::Persona:
        case CampoEquipo::Propietario:
            m_pares.value(c.columna)->mostrarClave(texto);
            break;
        }
    }
    return true;
}

void FichaEquipo::vaciar()
{
    // m_cargando is true only while the controls are emptied, and the rollback restores its
    // previous value afterwards.
    const QScopedValueRollback<bool> cargando(m_cargando, true);
    vaciarSalvo(false);
}

void FichaEquipo::vaciarSalvo(bool pares)
{
    for (const CampoEquipo &c : m_variante.campos) {
        QWidget *w = m_c.control(c.columna);
        switch (c.tipo) {
        case CampoEquipo::Estado:
            // The state resets to index 0, the first state, rather than being cleared.
            static_cast<QComboBox *>(w)->setCurrentIndex(0);
            break;
        case CampoEquipo::Fecha:
            m_c.textoFecha->clear();
            break;
        case CampoEquipo::Persona:
        case CampoEquipo::Propietario:
            // With pares true, the pick-lists keep whatever they show.
            if (!pares)
                m_pares.value(c.columna)->vaciar();
            break;
        default:
            ValorControl::vaciar(w);
            break;
        }
    }
}

Equipo FichaEquipo::leer() const
{
    Equipo e;
    for (const CampoEquipo &c : m_variante.campos) {
        QWidget *w = m_c.control(c.columna);
        switch (c.tipo) {
        case CampoEquipo::Estado:
            // qMax turns the -1 that a combo with no current item reports into code 0.
            e.poner(c.columna, qMax(0, static_cast<QComboBox *>(w)->currentIndex()));
            break;
        case CampoEquipo::Indicador:
            // Check boxes are stored as the text "1" or "0".
            e.poner(c.columna, IndicadorCasilla::escrito(static_cast<QCheckBox *>(w)->isChecked()));
            break;
        case CampoEquipo::Fecha:
            // The date is always read from the picker, never from the text box.
            e.poner(c.columna, m_c.selectorFecha->valor());
            break;
        case CampoEquipo::Persona:
        case CampoEquipo::Propietario:
            e.poner(c.columna, m_pares.value(c.columna)->clave());
            break;
        default:
            e.poner(c.columna, ValorControl::leer(w).toString());
            break;
        }
    }
    return e;
}

Equipo FichaEquipo::deFila(const FlexGrid &grid, int r) const { return m_enlace.deFila(grid, r); }

Equipo FichaEquipo::conservaLoNoMostrado(Equipo e, const Equipo &guardado) const
{
    // When the last row was shown in full, the edited record is returned unchanged.
    if (!filaOculta())
        return e;
    for (const CampoEquipo &c : m_variante.campos)
        if (c.tipo != CampoEquipo::Identificador && !tocadoPorUsuario(c.columna))
            e.poner(c.columna, guardado.valor(c.columna));
    return e;
}

void FichaEquipo::bloquear(bool bloqueado)
{
    // Every registered control follows bloqueado except the picker. The date text box is locked in
    // every mode.
    for (QWidget *w : m_c.registro())
        if (w != m_c.selectorFecha)
            ValorControl::bloquear(w, bloqueado);
    ValorControl::bloquear(m_c.textoFecha, true);
}

void FichaEquipo::modoFecha(bool vista, const QDateTime &fecha)
{
    // Exactly one of the two date controls is visible. The picker is given fecha only when it
    // becomes visible, so view mode ignores fecha.
    m_c.textoFecha->setVisible(vista);
    m_c.selectorFecha->setVisible(!vista);
    if (!vista)
        m_c.selectorFecha->ponerValor(fecha);
}
