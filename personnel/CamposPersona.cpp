/*
 * Declares the worker table's fields once. Each field maps a column to a grid header, a form
 * control and a Persona member, with helpers for Yes/No fields, date fields and each field's place
 * on the form. Yes/No cells read "Verdadero" or "Falso", dates pass through FechaGuardada both
 * ways, and the baja column is marked read-only. The table is built on the first call to
 * camposPersona and shared by reference afterwards.
 */
#include "CamposPersona.h"

#include "registers/FechaGuardada.h"

namespace CamposPersona {

// One name for the leave column, used both in the field list and in the read-only list, so the two
// always match.
const char *const kBaja = "baja";

QString palabra(bool valor) { return valor ? QStringLiteral("Verdadero") : QStringLiteral("Falso"); }

// There are three cases. When FechaGuardada::leer gives nothing, the raw value's text is shown; an
// invalid date shows as an empty cell; and a date at midnight drops its time. For example,
// 2021-03-05 00:00 shows as 05/03/2021, and 2021-03-05 14:30:00 shows as 05/03/2021 14:30:00.
QString textoFecha(const QVariant &valor)
{
    const auto fecha = FechaGuardada::leer(valor);
    if (!fecha)
        return valor.toString();
    if (!fecha->isValid())
        return QString();
    if (fecha->time() == QTime(0, 0))
        return fecha->toString(QStringLiteral("dd/MM/yyyy"));
    return fecha->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace CamposPersona

namespace {

using T = TablaCampos<Persona>;

// A Yes/No field: "Verdadero" or "Falso", and an empty cell for a value never set.
T::Campo siNo(const char *columna, const QString &cabecera, const char *control, bool Persona::*miembro)
{
    // Built as an ordinary field; only its display formatting is replaced.
    T::Campo c = T::campo(columna, cabecera, control, miembro);
    c.formato = [](const QVariant &v) {
        const QString s = v.toString();
        // Empty means never set, so the cell stays empty rather than showing "Falso".
        if (s.isEmpty())
            return QString();
        // The usual stored forms, "0", "1" and "-1", without a number conversion per cell.
        if (s.size() <= 2 && (s == QLatin1String("0") || s == QLatin1String("1") || s == QLatin1String("-1")))
            return CamposPersona::palabra(s != QLatin1String("0"));
        // Any other stored form is decided by Db::boolean.
        return CamposPersona::palabra(Db::boolean(v));
    };
    return c;
}

T::Campo fecha(const char *columna, const QString &cabecera, QDateTime Persona::*miembro)
{
    // Passed an empty control name, like cif, presente_en_obra and baja.
    T::Campo c = T::campo(columna, cabecera, "", miembro);
    c.leer = [miembro](const Persona &p) {
        // Always written in the day-and-time form, whatever time of day the member holds.
        return FechaGuardada::escribir(p.*miembro, FechaGuardada::Forma::DiaYHora);
    };
    // Reading replaces the member with whatever FechaGuardada::leida makes of the stored value.
    c.escribir = [miembro](Persona &p, const QVariant &v) { p.*miembro = FechaGuardada::leida(v); };
    c.formato = &CamposPersona::textoFecha;
    return c;
}

// A place on the form, its caption above the field.
SitioCampo sitio(SitioCampo::Tipo tipo, const char *rotulo, int fila, int columna, int columnas = 1)
{
    // Every place gets its caption above the field. The helpers below add only a length limit, a
    // line count or editability on top of that.
    return SitioCampo::en(tipo, QString::fromUtf8(rotulo), fila, columna, columnas).rotuloEncima();
}
SitioCampo linea(const char *rotulo, int limite, int fila, int columna, int columnas = 1)
{
    return sitio(SitioCampo::Linea, rotulo, fila, columna, columnas).hasta(limite);
}
SitioCampo varias(const char *rotulo, int fila, int columna)
{
    // Multi-line boxes are three lines tall.
    return sitio(SitioCampo::Varias, rotulo, fila, columna).deLineas(3);
}
SitioCampo lista(const char *rotulo, int fila, int columna)
{
    // Lists are made editable, so a value not among the suggestions can be typed.
    return sitio(SitioCampo::Lista, rotulo, fila, columna).escribible();
}
SitioCampo casilla(const char *rotulo, int fila, int columna)
{
    return sitio(SitioCampo::Casilla, rotulo, fila, columna);
}

} // namespace

const TablaCampos<Persona> &camposPersona()
{
    // Built once on first call; later calls return the same table.
    static const T tabla = [] {
        T t {
            T::campo("cif", QString(), "", &Persona::cif),
            T::campo("dni", QStringLiteral("Dni"), "TextDni", &Persona::dni),
            T::campo("nombre", QStringLiteral("Nombre"), "TextNombreP", &Persona::nombre),
            T::campo("apellido1", QStringLiteral("Apellido 1º"), "TextApellido1", &Persona::apellido1),
            T::campo("apellido2", QStringLiteral("Apellido 2º"), "TextApellido2", &Persona::apellido2),
            T::campo("formacion_preventiva", QStringLiteral("Formación preventiva"), "TextFormacion",
                &Persona::formacion_preventiva),
            T::campo("cualificacion_profesional", QStringLiteral("Cualificación profesional"),
                "CmbCualificacion", &Persona::cualificacion_profesional),
            siNo("revision_medica", QStringLiteral("Revisión médica"), "CheckRevision",
                &Persona::revision_medica),
            T::campo("autorizaciones", QStringLiteral("Autorizaciones"), "TextAutorizaciones",
                &Persona::autorizaciones),
            T::campo("carnets_profesionales", QStringLiteral("Carnets profesionales"), "TextCarnets",
                &Persona::carnets_profesionales),
            T::campo("oficio_profesion", QStringLiteral("Oficio"), "CmbOficio", &Persona::oficio_profesion),
            T::campo("capacidades_laborales", QStringLiteral("Capacidades"), "TextCapacidades",
                &Persona::capacidades_laborales),
            T::campo("aptitud", QStringLiteral("Aptitudes"), "TextAptitud", &Persona::aptitud),
            T::campo("telefono_familiar", QStringLiteral("Teléfono"), "TextTelefonoP",
                &Persona::telefono_familiar),
            T::campo("cargo", QStringLiteral("Cargo"), "TextCargo", &Persona::cargo),
            siNo("presente_en_obra", QStringLiteral("Presente en obra"), "", &Persona::presente_en_obra),
            siNo("entrega_epis", QStringLiteral("Entrega epi's"), "CheckEntrega", &Persona::entrega_epis),
            fecha("fecha_entrada", QStringLiteral("F entrada"), &Persona::fecha_entrada),
            fecha("fecha_salida", QStringLiteral("F salida"), &Persona::fecha_salida),
            siNo(CamposPersona::kBaja, QStringLiteral("Baja"), "", &Persona::baja),
            T::campo("direccion_facultativa", QStringLiteral("Dirección facultativa"), "CmbDireccion",
                &Persona::direccion_facultativa),
            siNo("recurso_preventivo", QStringLiteral("Recurso preventivo"), "CheckRecurso",
                &Persona::recurso_preventivo),
            T::campo("nss", QStringLiteral("Afiliación S.S."), "TextNSSP", &Persona::nss),
            T::campo("email", QStringLiteral("Email"), "TextEmail", &Persona::email),
            T::campo("observaciones", QStringLiteral("Observaciones"), "TextObservaciones",
                &Persona::observaciones),
        };
        // Only baja is read-only. Placements give (row, column, span): observaciones spans columns
        // 1 and 2 of row 4, beside email. The placement list leaves out cif, presente_en_obra,
        // fecha_entrada, fecha_salida and baja.
        t.soloLectura({QLatin1String(CamposPersona::kBaja)});
        // The form: three columns of equal width, each caption above its box (captions and the
        // names of trades, qualifications and addresses are long, and side by side they would
        // leave the boxes too narrow to read); the check boxes carry their captions.
        t.colocar({
            {"dni", linea("DNI:", 50, 0, 0)},
            {"nombre", linea("Nombre:", 255, 0, 1)},
            {"apellido1", linea("Apellido 1º:", 255, 0, 2)},
            {"apellido2", linea("Apellido 2º:", 255, 1, 0)},
            {"telefono_familiar", linea("Teléfono:", 50, 1, 1)},
            {"nss", linea("Afiliación S.S:", 50, 1, 2)},
            {"oficio_profesion", lista("Oficio / Profesión:", 2, 0)},
            {"cualificacion_profesional", lista("Cualificación profesional:", 2, 1)},
            {"direccion_facultativa", lista("Dirección facultativa:", 2, 2)},
            {"revision_medica", casilla("Revisión médica:", 3, 0)},
            {"entrega_epis", casilla("Entrega epis:", 3, 1)},
            {"recurso_preventivo", casilla("Recurso preventivo:", 3, 2)},
            {"email", linea("Email:", 0, 4, 0)},
            {"observaciones", linea("Observaciones:", 0, 4, 1, 2)},
            {"formacion_preventiva", varias("Formación preventiva:", 5, 0)},
            {"capacidades_laborales", varias("Capacidades profesionales:", 5, 1)},
            {"cargo", varias("Cargo:", 5, 2)},
            {"aptitud", varias("Aptitud:", 6, 0)},
            {"carnets_profesionales", varias("Carnets profesionales:", 6, 1)},
            {"autorizaciones", varias("Autorizaciones:", 6, 2)},
        });
        return t;
    }();
    return tabla;
}
