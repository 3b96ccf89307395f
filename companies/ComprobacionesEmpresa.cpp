/*
 * Runs the checks for adding and for editing a company. Each check returns the first refusal it
 * meets, or nothing when the record may be stored. The duplicate lookups go through
 * `EmpresaRecords` and `siExiste`. When a lookup fails, `siExiste` turns it into a refusal marked
 * `fallo`, so a database error stops the save just as a duplicate does. The registration-key
 * checks run only when the object was built with `conClave`.
 */
#include "ComprobacionesEmpresa.h"

#include "ClaveIndividualizada.h"
#include "EmpresaRecords.h"

#include <QLocale>
#include <QtNumeric>

namespace {

const QString kNoEditable = QStringLiteral("No se puede editar el registro seleccionado porque ");

// Case-insensitive, so an edit that only changes letter case, for example "b123" to "B123", counts
// as unchanged and skips the duplicate lookup.
bool distintas(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) != 0; }

const QString kGuardaNada = QStringLiteral("\nNo se ha guardado nada.");

// Whether `existe` says yes; a failed check becomes its refusal in `rechazo`.
bool siExiste(
    const Existencia &existe, const QString &que, std::optional<ComprobacionesEmpresa::Rechazo> &rechazo)
{
    // A failed lookup returns false but leaves a refusal in `rechazo`, so every caller must test
    // `rechazo` after a false before taking it as "not found".
    if (!existe) {
        rechazo = ComprobacionesEmpresa::Rechazo {
            QStringLiteral("No se ha podido comprobar si %1 ya existe: %2").arg(que, existe.error())
                + kGuardaNada,
            ComprobacionesEmpresa::FocoSinCambio, true};
        return false;
    }
    return *existe;
}

const QString kElCif = QStringLiteral("el CIF/NIF");
const QString kLaClave = QStringLiteral("la clave individualizada");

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
    std::optional<Rechazo> fallo;
    // The lookup runs only after both emptiness checks, so an empty CIF never reaches the
    // database.
    if (siExiste(m_registros.existe_empresa(e.cif), kElCif, fallo))
        return Rechazo {
            QStringLiteral("Atención la empresa ya existe debe de teclear un cif distinto"), FocoCif};
    if (fallo)
        return fallo;
    // Without the key, a CIF that is new and looked up without error is enough to accept the
    // company.
    if (!m_conClave)
        return std::nullopt;
    // When adding, the key's format is checked before the duplicate lookup. An empty key passes
    // both checks: it is valid, and `existe_claveindividualizada` reports it absent without a
    // query.
    if (!valida_claveindividualizada(e.clave))
        return Rechazo {QStringLiteral("Atención la clave individualizada no es válida"), FocoClave};
    if (siExiste(m_registros.existe_claveindividualizada(e.clave), kLaClave, fallo))
        return Rechazo {
            QStringLiteral("Atención la clave individualizada ya existe, debe de teclear una clave "
                           "individualizada distinta"),
            FocoSinCambio};
    // This holds a refusal only if the key lookup itself failed; otherwise it is empty and the
    // company is accepted.
    return fallo;
}

std::optional<ComprobacionesEmpresa::Rechazo> ComprobacionesEmpresa::edicion(
    const QString &cifAntiguo, const QString &claveAntigua, const Empresa &e) const
{
    if (e.cif.isEmpty())
        return Rechazo {QStringLiteral("El cif no puede estar vacío"), FocoCif};
    if (e.nombre.isEmpty())
        return Rechazo {QStringLiteral("Atención el campo Nombre no puede estar vacío"), FocoNombre};
    std::optional<Rechazo> fallo;
    // The lookup runs only when the CIF differs from the one the grid showed, so keeping a
    // company's own CIF is never reported as a duplicate.
    if (distintas(e.cif, cifAntiguo) && siExiste(m_registros.existe_empresa(e.cif), kElCif, fallo))
        return Rechazo {kNoEditable + QStringLiteral("el cif \r\npertenece a otra empresa"), FocoCif};
    if (fallo)
        return fallo;
    if (!m_conClave)
        return std::nullopt;
    // The same pattern for the key; here the duplicate lookup comes before the format check, so a
    // changed key that already exists gets the "belongs to another company" message even if its
    // format is also wrong.
    if (distintas(e.clave, claveAntigua)
        && siExiste(m_registros.existe_claveindividualizada(e.clave), kLaClave, fallo))
        return Rechazo {
            kNoEditable + QStringLiteral("la clave individualizada \r\npertenece a otra empresa"), FocoClave};
    if (fallo)
        return fallo;
    if (!valida_claveindividualizada(e.clave))
        return Rechazo {
            kNoEditable + QStringLiteral("la clave individualizada \r\nno es valida."), FocoClave};
    return std::nullopt;
}

// Empty passes. Otherwise the trimmed text must read as a finite number, first in the current
// locale and then in the C locale; for example " 28001 " and "1e3" pass, while "inf" reads as a
// number but fails the finiteness test.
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
