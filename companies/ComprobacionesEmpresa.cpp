#include "ComprobacionesEmpresa.h"

#include "ClaveIndividualizada.h"
#include "EmpresaRecords.h"

#include <QLocale>
#include <QtNumeric>

namespace {

const QString kNoEditable = QStringLiteral("No se puede editar el registro seleccionado porque ");

bool distintas(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) != 0; }

} // namespace

ComprobacionesEmpresa::ComprobacionesEmpresa(const EmpresaRecords &registros, bool conClave)
    : m_registros(registros)
    , m_conClave(conClave)
{
}

std::optional<ComprobacionesEmpresa::Rechazo> ComprobacionesEmpresa::alta(const Empresa &e) const
{
    if (e.cif.isEmpty())
        return Rechazo {QStringLiteral("Atención el campo CIF no puede estar vacío"), FocoCif};
    if (e.nombre.isEmpty())
        return Rechazo {QStringLiteral("Atención el campo Nombre no puede estar vacío"), FocoNombre};
    if (m_registros.existe_empresa(e.cif))
        return Rechazo {
            QStringLiteral("Atención la empresa ya existe debe de teclear un cif distinto"), FocoCif};
    if (!m_conClave)
        return std::nullopt;
    if (!valida_claveindividualizada(e.clave))
        return Rechazo {QStringLiteral("Atención la clave individualizada no es válida"), FocoClave};
    if (m_registros.existe_claveindividualizada(e.clave))
        return Rechazo {
            QStringLiteral("Atención la clave individualizada ya existe, debe de teclear una clave "
                           "individualizada distinta"),
            FocoSinCambio};
    return std::nullopt;
}

std::optional<ComprobacionesEmpresa::Rechazo> ComprobacionesEmpresa::edicion(
    const QString &cifAntiguo, const QString &claveAntigua, const Empresa &e) const
{
    if (e.cif.isEmpty())
        return Rechazo {QStringLiteral("El cif no puede estar vacío"), FocoCif};
    if (e.nombre.isEmpty())
        return Rechazo {QStringLiteral("Atención el campo Nombre no puede estar vacío"), FocoNombre};
    if (distintas(e.cif, cifAntiguo) && m_registros.existe_empresa(e.cif))
        return Rechazo {kNoEditable + QStringLiteral("el cif \r\npertenece a otra empresa"), FocoCif};
    if (!m_conClave)
        return std::nullopt;
    if (distintas(e.clave, claveAntigua) && m_registros.existe_claveindividualizada(e.clave))
        return Rechazo {
            kNoEditable + QStringLiteral("la clave individualizada \r\npertenece a otra empresa"), FocoClave};
    if (!valida_claveindividualizada(e.clave))
        return Rechazo {
            kNoEditable + QStringLiteral("la clave individualizada \r\nno es valida."), FocoClave};
    return std::nullopt;
}

bool ComprobacionesEmpresa::codigoPostalValido(const QString &codigo)
{
    if (codigo.isEmpty())
        return true;
    const QString t = codigo.trimmed();
    bool ok = false;
    double n = QLocale().toDouble(t, &ok);
    if (!ok)
        n = QLocale::c().toDouble(t, &ok);
    // "inf" and "nan" read as numbers to the C library but are no postal code.
    return ok && qIsFinite(n);
}
