/*
 * Fills the company fields from a grid row and reads them back, through a field link built from
 * the company table, minus the key column when the variant has no key. The constructor registers
 * each linked control and the three key boxes for change tracking, which conservaLoNoMostrado
 * later uses to tell which fields the user touched. intentaMostrar refuses a row before writing
 * any field when the province or a count fails.
 */
#include "FichaEmpresa.h"

#include "CamposEmpresa.h"
#include "ClaveIndividualizada.h"
#include "EmpresaRecords.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "registers/ValorControl.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

const QString kClave = QStringLiteral("clave");
const QString kPoblacion = QStringLiteral("poblacion");

TablaCampos<Empresa> tablaDe(const VarianteEmpresas &variante)
{
    // Without the key column, the link neither shows, reads nor writes the key; the three key
    // boxes are then left to the variant's own handling.
    return variante.conClave ? camposEmpresa() : camposEmpresa().sin(kClave);
}

} // namespace

FichaEmpresa::FichaEmpresa(ControlesEmpresa &controles, const VarianteEmpresas &variante,
    const EmpresaRecords &registros, QWidget *raiz)
    : CamposMostrados(raiz)
    , m_c(controles)
    , m_variante(variante)
    , m_registros(registros)
    , m_enlace(tablaDe(variante), raiz)
{
    for (const auto &campo : m_enlace.tabla().campos()) {
        // Fields with no linked control yield null here and are not watched.
        if (QWidget *w = m_enlace.control(campo.columna)) {
            vigilar(w, campo.columna);
        }
    }
    // All three boxes report as the column "clave", so a change in any one counts as a change of
    // the key.
    for (QWidget *w : m_c.clave())
        vigilar(w, kClave);
}

QList<QWidget *> FichaEmpresa::controles() const
{
    QList<QWidget *> out = m_enlace.controles();
    // The key's boxes stand first in the form, after the CIF.
    out.append(m_c.clave());
    return out;
}

void FichaEmpresa::sinFila(int r)
{
    Q_UNUSED(r)
    vaciarSalvo(m_c.TextPoblacion);
}

bool FichaEmpresa::intentaMostrar(const FlexGrid &grid, int r)
{
    const Empresa e = deFila(grid, r);
    // The province list holds only its 53 spellings; any other stored text cannot be shown.
    const int provincia = m_c.TextPoblacion->findText(e.poblacion, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (provincia < 0)
        return false;
    m_c.TextPoblacion->setCurrentIndex(provincia);
    if (m_variante.conContadores) {
        const auto recursos = m_registros.calcula_recursos(e.cif);
        // The second count is only read when the first succeeded; otherwise the failed first
        // result stands in for it, so the check below fails either way.
        const auto presentes = recursos ? m_registros.calcula_trabajadores_presentes(e.cif) : recursos;
        if (!recursos || !presentes)
            return false;
        ValorControl::poner(m_c.TextRecursos, QString::number(*recursos));
        ValorControl::poner(m_c.TextTrabajadores, QString::number(*presentes));
    }
    m_enlace.mostrar(e);
    if (m_variante.conClave) {
        // The stored key is cut at fixed places: "AB12CDEFGHI" gives "AB", "12" and "CDEFGHI"; a
        // shorter key leaves the later boxes short or empty.
        ValorControl::poner(m_c.TextB1Clave, e.clave.mid(0, 2));
        ValorControl::poner(m_c.TextB2Clave, e.clave.mid(2, 2));
        ValorControl::poner(m_c.TextB3Clave, e.clave.mid(4, 7));
    }
    return true;
}

void FichaEmpresa::vaciar() { vaciarSalvo(nullptr); }

void FichaEmpresa::vaciarSalvo(QWidget *conservado)
{
    // Loading stays set while the fields are emptied and goes back to its former value on any
    // exit, so the clearing is not taken as the user's change.
    const QScopedValueRollback<bool> cargando(m_cargando, true);
    for (QWidget *w : controles())
        if (w != conservado)
            ValorControl::vaciar(w);
    // Only the form variant has the count boxes; the tab has neither, so testing one covers both.
    if (m_c.TextRecursos) {
        m_c.TextRecursos->clear();
        m_c.TextTrabajadores->clear();
    }
}

Empresa FichaEmpresa::leer() const
{
    Empresa e = m_enlace.leer();
    if (m_variante.conClave)
        e.clave = une_claveindividualizada(
            m_c.TextB1Clave->text(), m_c.TextB2Clave->text(), m_c.TextB3Clave->text());
    return e;
}

Empresa FichaEmpresa::deFila(const FlexGrid &grid, int r) const { return m_enlace.deFila(grid, r); }

Empresa FichaEmpresa::conservaLoNoMostrado(Empresa e, const Empresa &guardada) const
{
    // When the last row was shown, what is on screen is the stored company and the edit is taken
    // as read.
    if (!filaOculta())
        return e;
    for (const auto &campo : m_enlace.tabla().campos())
        if (!campo.soloLectura && !tocadoPorUsuario(campo.columna))
            campo.escribir(e, campo.leer(guardada));
    return e;
}

void FichaEmpresa::bloquear(bool bloqueado)
{
    for (QWidget *w : controles())
        ValorControl::bloquear(w, bloqueado);
}
