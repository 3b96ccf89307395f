/*
 * Builds a throwaway project: a temporary folder with a data subfolder holding a copy of a
 * template database. SQL is then run on that copy with the sqlite3 library alone. generaEmpresas
 * and empresasDeMuestra both go through ejecuta, which opens the database, executes the statements
 * and closes it on every call. m_valido records whether the copy was made.
 */
#include "ProyectoDePrueba.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <sqlite3.h>

ProyectoDePrueba::ProyectoDePrueba(const QString &plantilla)
{
    // Without a temporary folder nothing is created or copied.
    if (!m_dir.isValid())
        return;
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    m_valido = QFile::copy(plantilla, baseDeDatos());
    // A copy keeps the template's permissions, which may forbid writing; owner read and write let
    // ejecuta open it read-write.
    QFile::setPermissions(baseDeDatos(), QFile::ReadOwner | QFile::WriteOwner);
}

bool ProyectoDePrueba::ejecuta(const char *sql)
{
    sqlite3 *db = nullptr;
    const QByteArray ruta = QFile::encodeName(baseDeDatos());
    // Opening without SQLITE_OPEN_CREATE fails on a missing file instead of making an empty
    // database. sqlite3_exec runs each ';'-separated statement in turn and stops at the first
    // error.
    bool ok = sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Called even when the open failed, since sqlite3 may still hand back a handle then; closing a
    // null handle does nothing.
    sqlite3_close(db);
    return ok;
}

bool ProyectoDePrueba::generaEmpresas(int n)
{
    // The recursive CTE yields i from 1 to n, one company per i. For example, i = 42 gives cif
    // "B00000042", postcode "28042", nss "28/00000042/42" and clave "05000000042", since 1 + 42 %
    // 19 = 5. For n of 1 or less the base row still inserts one company.
    const QByteArray sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + QByteArray::number(n)
        + ") INSERT INTO empresa (cif, nombre, direccion, telefono, poblacion, cpostal, municipio, "
          "actividad, "
          "modalidad, nss, clave) "
          "SELECT printf('B%08d', i), printf('Construcciones y Reformas %d S.L.', i), "
          "printf('Calle de la Industria %d, nave %d', i, i % 40), printf('9%08d', i), 'Madrid', "
          "printf('28%03d', i % 1000), 'Alcalá de Henares', 'Estructuras de hormigón y encofrados', "
          "'Subcontrata', printf('28/%08d/%02d', i, i % 100), printf('%02d%09d', 1 + i % 19, i) FROM n";
    return ejecuta(sql.constData());
}

bool ProyectoDePrueba::empresasDeMuestra()
{
    // Inserts six companies in one statement, then three workers of the first. 'L''Hospitalet' is
    // SQL's doubled quote. Since exec stops at an error, a failing company insert leaves the
    // workers unwritten.
    return ejecuta(
        "INSERT INTO empresa (cif, nombre, direccion, telefono, poblacion, cpostal, municipio, actividad, "
        "modalidad, nss, clave) VALUES "
        "('A28012345', 'Construcciones Hermanos García S.A.', 'Avenida de Burgos 12, 3º', '915550101', "
        "'Madrid', '28036', 'Madrid', 'Ejecución de la estructura y la cimentación del edificio', "
        "'Contratista principal', '28/1234567/89', '28000012345'),"
        "('B47098765', 'Encofrados del Duero S.L.', 'Polígono Argales, parcela 7', '983220202', "
        "'Valladolid', '47008', 'Valladolid', 'Encofrado y ferrallado de forjados', 'Subcontrata', "
        "'47/7654321/12', '07000054321'),"
        "('B15011122', 'Instalaciones Eléctricas Mariñas S.L.', 'Rúa do Porto 4', '981330303', "
        "'A Coruña', '15001', 'A Coruña', 'Instalación eléctrica de baja tensión', 'Subcontrata', "
        "'15/1112223/34', NULL),"
        "('12345678Z', 'Antonio Núñez Peña', 'Calle Real 8', '600123456', 'Toledo', '45001', "
        "'Toledo', 'Fontanería', 'Trabajador autónomo', '45/0001112/22', NULL),"
        "('B41033344', 'Andamios del Sur S.L.', 'Calle Torneo 30', '954440404', 'Sevilla', '41002', "
        "'Sevilla', 'Montaje y alquiler de andamios tubulares', 'Subcontrata', '41/3334445/56', NULL),"
        "('A08055566', 'Grúas y Transportes Llobregat S.A.', 'Carrer de la Indústria 100', '934550505', "
        "'Barcelona', '08907', 'L''Hospitalet de Llobregat', 'Grúa torre y transporte de materiales', "
        "'Contratista', '08/5556667/78', '08000055566');"
        "INSERT INTO personal (cif, dni, nombre, recurso_preventivo, presente_en_obra) VALUES "
        "('A28012345', '11111111H', 'Luis', -1, -1), ('A28012345', '22222222J', 'Marta', 0, -1), "
        "('A28012345', '33333333P', 'Jorge', 0, -1);");
}
