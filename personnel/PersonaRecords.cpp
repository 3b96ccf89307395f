#include "PersonaRecords.h"

#include "platform/DbConnection.h"
#include "registers/FechaGuardada.h"
#include "registers/Recuento.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <utility>

namespace {

// The first row with that dni, so a file that holds the same dni twice changes one row only.
const QString kPrimeraConDni
    = QStringLiteral("(SELECT rowid FROM personal WHERE dni = ? COLLATE UNICASE ORDER BY rowid LIMIT 1)");

// The columns to select for `incluir`'s fields; the leave state is no column of personal and is
// selected as NULL, to be filled in afterwards.
template <class F> QString seleccion(F incluir)
{
    QStringList out;
    for (const auto &c : camposPersona().campos())
        if (incluir(c))
            out.append(c.columna == QLatin1String(CamposPersona::kBaja) ? QStringLiteral("NULL") : c.columna);
    return out.join(QStringLiteral(", "));
}

} // namespace

PersonaRecords::PersonaRecords(QString databasePath)
    : m_path(std::move(databasePath))
{
}

namespace {

// An end that is an ISO date ("yyyy-MM-dd", anything after it) before `hoy` and not the zero
// date: such a period cannot count, whatever its start holds, and is passed over unread.
bool terminoAntes(const DbConnection::RawRow &fila, int col, QByteArrayView hoy)
{
    if (!fila.isText(col))
        return false;
    const QByteArrayView fin = fila.utf8(col);
    if (fin.size() < 10)
        return false;
    for (int i = 0; i < 10; ++i) {
        const char c = fin[i];
        if (i == 4 || i == 7 ? c != '-' : (c < '0' || c > '9'))
            return false;
    }
    const QByteArrayView dia = fin.first(10);
    return dia.compare(hoy) < 0 && dia != QByteArrayView("1899-12-30");
}

} // namespace

Resultado<BajasPersonal> PersonaRecords::leer_bajas(DbConnection &db, const QDate &hoy) const
{
    // Read once for a whole grid, straight from SQLite. A period whose end is an ISO date before
    // today cannot count: it is passed over on its bytes, so a long history costs no text or date
    // conversion; every other end (open, the zero date, another form) is judged here.
    const QByteArray iso = hoy.toString(Qt::ISODate).toLatin1();
    BajasPersonal bajas(hoy);
    const bool leido
        = db.eachRow(QStringLiteral("SELECT dni, fecha_fin, fecha_inicio FROM bajas ORDER BY rowid"), {},
            [&](const DbConnection::RawRow &fila) {
                if (terminoAntes(fila, 1, iso))
                    return true;
                const QString dni = fila.text(0);
                const auto fin = FechaGuardada::leer(fila.text(1));
                // An open period counts whatever its start holds.
                const auto inicio = fin && fin->isValid() ? FechaGuardada::leer(fila.text(2)) : QDateTime();
                if (!inicio || !fin)
                    bajas.anyadirIlegible(dni);
                else
                    bajas.anyadir(dni, {*inicio, *fin});
                return true;
            });
    if (!leido)
        return Resultado<BajasPersonal>::fallo(db.errorText());
    return bajas;
}

Resultado<bool> PersonaRecords::esta_de_baja(const QString &dni, const QDate &hoy) const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    const auto bajas = leer_bajas(db, hoy);
    if (!bajas)
        return Resultado<bool>::fallo(bajas.error());
    return bajas->deBaja(dni);
}

Resultado<TablaCampos<Persona>::Filas> PersonaRecords::leer_filas(
    const QString &cif, const QDate &hoy, int huecos, std::vector<int> *bajasIlegibles) const
{
    using Filas = TablaCampos<Persona>::Filas;
    const auto &campos = camposPersona();
    DbConnection db(m_path, DbConnection::ReadOnly);
    const auto bajas = leer_bajas(db, hoy);
    if (!bajas)
        return Resultado<Filas>::fallo(bajas.error());
    // The statement names only our own column list; the CIF is bound. The leave state is worked
    // out from each row's DNI as the row is read.
    const int colDni = campos.columnaRejilla(QStringLiteral("dni")) - 1;
    const QByteArray palabras[2]
        = {CamposPersona::palabra(false).toUtf8(), CamposPersona::palabra(true).toUtf8()};
    auto filas = campos.filasRejilla(db,
        QStringLiteral("SELECT %1 FROM personal WHERE cif = ? COLLATE UNICASE ORDER BY rowid")
            .arg(seleccion([](const auto &c) { return !c.cabecera.isEmpty(); })),
        huecos, {cif}, campos.columnaRejilla(QLatin1String(CamposPersona::kBaja)),
        [&, leidas = 0](const DbConnection::RawRow &fila, TextosRejilla &textos) mutable {
            QString dni = fila.text(colDni);
            if (bajasIlegibles && bajas->ilegible(dni))
                bajasIlegibles->push_back(leidas);
            ++leidas;
            const bool baja = bajas->deBaja(std::move(dni));
            textos.anyadir(QByteArrayView(palabras[baja]));
            textos.valorBooleano(baja);
        });
    if (!filas)
        return Resultado<Filas>::fallo(db.errorText());
    return std::move(*filas);
}

Existencia PersonaRecords::existe_persona(const QString &dni) const
{
    return Recuento::existe(
        m_path, QStringLiteral("SELECT COUNT(*) FROM personal WHERE dni = ? COLLATE UNICASE"), dni);
}

Resultado<std::optional<Persona>> PersonaRecords::leer_persona(const QString &dni) const
{
    using R = Resultado<std::optional<Persona>>;
    const auto &campos = camposPersona();
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q,
            QStringLiteral("SELECT %1 FROM personal WHERE rowid = %2")
                .arg(seleccion([](const auto &) { return true; }), kPrimeraConDni),
            {dni}))
        return R::fallo(db.errorText());
    if (!q.next())
        return q.lastError().isValid() ? R::fallo(q.lastError().text()) : R(std::nullopt);
    return R(campos.deConsulta(q));
}

Resultado<PersonaRecords::EmpresaDePersona> PersonaRecords::empresa_de_persona(const QString &dni) const
{
    using R = Resultado<EmpresaDePersona>;
    const auto persona = leer_persona(dni);
    if (!persona)
        return R::fallo(persona.error());
    if (!*persona)
        return R::fallo(QStringLiteral("No existe ningún trabajador con el DNI «%1»").arg(dni));
    const auto nombre = nombre_empresa_por_cif((*persona)->cif);
    if (!nombre)
        return R::fallo(nombre.error());
    return EmpresaDePersona {*nombre, (*persona)->cif};
}

Resultado<QString> PersonaRecords::nombre_empresa_por_cif(const QString &cif) const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q,
            QStringLiteral("SELECT nombre FROM empresa WHERE cif = ? COLLATE UNICASE ORDER BY rowid LIMIT 1"),
            {cif}))
        return Resultado<QString>::fallo(db.errorText());
    if (q.next())
        return Db::text(q.value(0));
    if (q.lastError().isValid())
        return Resultado<QString>::fallo(q.lastError().text());
    return QString();
}

Resultado<int> PersonaRecords::escribir(const QString &sql, const QVariantList &valores) const
{
    DbConnection db(m_path);
    int filas = 0;
    if (!db.run(sql, valores, &filas))
        return Resultado<int>::fallo(db.errorText());
    return filas;
}

Resultado<> PersonaRecords::nueva_persona(const Persona &persona) const
{
    QVariantList valores;
    // The statement names only our own column list; every value is bound.
    const auto escritas
        = escribir(camposPersona().sqlAlta(QStringLiteral("personal"), persona, &valores), valores);
    if (!escritas)
        return Resultado<>::fallo(escritas.error());
    return Hecho {};
}

Resultado<> PersonaRecords::editar_persona(const QString &dniActual, const Persona &persona) const
{
    // The company is written once, by the insert. The dates have no control on the tab: a rewrite
    // keeps what the file holds rather than clearing dates the user never saw.
    static const QStringList sinTocar {
        QStringLiteral("cif"), QStringLiteral("fecha_entrada"), QStringLiteral("fecha_salida")};
    QVariantList valores;
    const QString asignaciones = camposPersona().paraEdicion(persona, sinTocar, &valores);
    valores.append(dniActual);
    const auto cambiadas = escribir(
        QStringLiteral("UPDATE personal SET %1 WHERE rowid = %2").arg(asignaciones, kPrimeraConDni), valores);
    if (!cambiadas)
        return Resultado<>::fallo(cambiadas.error());
    if (*cambiadas < 1)
        return Resultado<>::fallo(
            QStringLiteral("No existe ningún trabajador con el DNI «%1»").arg(dniActual));
    return Hecho {};
}

Resultado<bool> PersonaRecords::eliminar_persona(const QString &dni) const
{
    const auto borradas
        = escribir(QStringLiteral("DELETE FROM personal WHERE rowid = ") + kPrimeraConDni, {dni});
    if (!borradas)
        return Resultado<bool>::fallo(borradas.error());
    return *borradas > 0;
}
