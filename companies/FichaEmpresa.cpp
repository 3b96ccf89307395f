#include "FichaEmpresa.h"

#include "ClaveIndividualizada.h"
#include "ComboBloqueable.h"
#include "EmpresaRecords.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace {

void ponTexto(QWidget *w, const QString &texto)
{
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        le->setText(texto);
    } else if (auto *te = qobject_cast<QPlainTextEdit *>(w)) {
        te->setPlainText(texto);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        cb->setCurrentIndex(cb->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
        cb->setEditText(texto);
    }
}

} // namespace

FichaEmpresa::FichaEmpresa(ControlesEmpresa &controles, const VarianteEmpresas &variante,
    const EmpresaRecords &registros, QObject *parent)
    : QObject(parent)
    , m_c(controles)
    , m_variante(variante)
    , m_registros(registros)
{
    for (int c = 0; c < ControlesEmpresa::NumCampos; ++c) {
        const auto campo = ControlesEmpresa::Campo(c);
        QWidget *w = m_c.campo(campo);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            connect(le, &QLineEdit::textEdited, this, [this, campo] { marcarTocado(campo); });
        if (auto *cb = qobject_cast<QComboBox *>(w)) {
            connect(cb, &QComboBox::activated, this, [this, campo] { marcarTocado(campo); });
            if (cb->lineEdit())
                connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, campo] { marcarTocado(campo); });
        }
    }
    connect(m_c.TextActividad, &QPlainTextEdit::textChanged, this,
        [this] { marcarTocado(ControlesEmpresa::Actividad); });
}

void FichaEmpresa::marcarTocado(ControlesEmpresa::Campo campo)
{
    if (!m_cargando)
        m_tocados.insert(campo);
}

void FichaEmpresa::mostrar(const FlexGrid &grid, int r)
{
    const QScopedValueRollback<bool> cargando(m_cargando, true);
    m_tocados.clear();
    m_filaOculta = false;
    if (r > 0 && intentaMostrar(grid, r))
        return;
    m_filaOculta = r > 0;
    vaciar();
}

bool FichaEmpresa::intentaMostrar(const FlexGrid &grid, int r)
{
    auto col = [&grid, r](int c) { return grid.TextMatrix(r, c); };
    m_c.TextCif->setText(col(ColCif));
    m_c.TextNombre->setText(col(ColNombre));
    m_c.TextDireccion->setText(col(ColDireccion));
    m_c.TextTelefono->setText(col(ColTelefono));
    // The province list holds only its 53 spellings; any other stored text cannot be shown.
    const int provincia
        = m_c.TextPoblacion->findText(col(ColPoblacion), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (provincia < 0)
        return false;
    m_c.TextPoblacion->setCurrentIndex(provincia);
    m_c.TextCodigo->setText(col(ColCPostal));
    m_c.TextMunicipio->setText(col(ColMunicipio));
    m_c.TextActividad->setPlainText(col(ColActividad));
    ponTexto(m_c.CmbModalidad, col(ColModalidad));
    if (m_variante.conContadores) {
        const auto recursos = m_registros.calcula_recursos(m_c.TextCif->text());
        if (!recursos)
            return false;
        m_c.TextRecursos->setText(QString::number(*recursos));
        const auto presentes = m_registros.calcula_trabajadores_presentes(m_c.TextCif->text());
        if (!presentes)
            return false;
        m_c.TextTrabajadores->setText(QString::number(*presentes));
    }
    m_c.TextNSS->setText(col(ColNSS));
    if (m_variante.conClave) {
        const QString clave = col(ColClave);
        m_c.TextB1Clave->setText(clave.mid(0, 2));
        m_c.TextB2Clave->setText(clave.mid(2, 2));
        m_c.TextB3Clave->setText(clave.mid(4, 7));
    }
    return true;
}

void FichaEmpresa::vaciar()
{
    const QScopedValueRollback<bool> cargando(m_cargando, true);
    for (QWidget *w : m_c.registro())
        if (w != m_c.TextPoblacion)
            ponTexto(w, QString());
    if (m_c.TextRecursos) {
        m_c.TextRecursos->clear();
        m_c.TextTrabajadores->clear();
    }
}

Empresa FichaEmpresa::leer() const
{
    Empresa e;
    e.cif = m_c.TextCif->text();
    e.nombre = m_c.TextNombre->text();
    e.direccion = m_c.TextDireccion->text();
    e.telefono = m_c.TextTelefono->text();
    e.poblacion = m_c.TextPoblacion->currentText();
    e.cpostal = m_c.TextCodigo->text();
    e.municipio = m_c.TextMunicipio->text();
    e.actividad = m_c.TextActividad->toPlainText();
    e.modalidad = m_c.CmbModalidad->currentText();
    e.nss = m_c.TextNSS->text();
    if (m_variante.conClave)
        e.clave = une_claveindividualizada(
            m_c.TextB1Clave->text(), m_c.TextB2Clave->text(), m_c.TextB3Clave->text());
    return e;
}

Empresa FichaEmpresa::deFila(const FlexGrid &grid, int r) const
{
    Empresa e;
    e.cif = grid.TextMatrix(r, ColCif);
    e.nombre = grid.TextMatrix(r, ColNombre);
    e.direccion = grid.TextMatrix(r, ColDireccion);
    e.telefono = grid.TextMatrix(r, ColTelefono);
    e.poblacion = grid.TextMatrix(r, ColPoblacion);
    e.cpostal = grid.TextMatrix(r, ColCPostal);
    e.municipio = grid.TextMatrix(r, ColMunicipio);
    e.actividad = grid.TextMatrix(r, ColActividad);
    e.modalidad = grid.TextMatrix(r, ColModalidad);
    e.nss = grid.TextMatrix(r, ColNSS);
    if (m_variante.conClave)
        e.clave = grid.TextMatrix(r, ColClave);
    return e;
}

Empresa FichaEmpresa::conservaLoNoMostrado(Empresa e, const Empresa &guardada) const
{
    if (!m_filaOculta)
        return e;
    auto conserva = [this](ControlesEmpresa::Campo c, QString &valor, const QString &guardado) {
        if (!m_tocados.contains(c))
            valor = guardado;
    };
    using C = ControlesEmpresa;
    conserva(C::Cif, e.cif, guardada.cif);
    conserva(C::Nombre, e.nombre, guardada.nombre);
    conserva(C::NSS, e.nss, guardada.nss);
    conserva(C::Direccion, e.direccion, guardada.direccion);
    conserva(C::Telefono, e.telefono, guardada.telefono);
    conserva(C::Poblacion, e.poblacion, guardada.poblacion);
    conserva(C::Codigo, e.cpostal, guardada.cpostal);
    conserva(C::Municipio, e.municipio, guardada.municipio);
    conserva(C::Actividad, e.actividad, guardada.actividad);
    conserva(C::Modalidad, e.modalidad, guardada.modalidad);
    if (m_variante.conClave && !m_tocados.contains(C::B1Clave) && !m_tocados.contains(C::B2Clave)
        && !m_tocados.contains(C::B3Clave))
        e.clave = guardada.clave;
    return e;
}

void FichaEmpresa::bloquear(bool bloqueado)
{
    for (QWidget *w : m_c.registro())
        bloquear(w, bloqueado);
}

// Locked fields take the window's colour, open ones the entry-box colour.
void FichaEmpresa::bloquear(QWidget *w, bool bloqueado)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setReadOnly(bloqueado);
    else if (auto *te = qobject_cast<QPlainTextEdit *>(w))
        te->setReadOnly(bloqueado);
    else if (auto *cb = qobject_cast<ComboBloqueable *>(w))
        cb->setLocked(bloqueado);
    const QPalette base = QApplication::palette(w);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, bloqueado ? base.color(QPalette::Window) : base.color(QPalette::Base));
    if (qobject_cast<QComboBox *>(w))
        pal.setColor(
            QPalette::Button, bloqueado ? base.color(QPalette::Window) : base.color(QPalette::Button));
    w->setPalette(pal);
}
