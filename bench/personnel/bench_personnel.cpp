// Fills the workers grid of one company with 10,000 workers and 20,000 leave periods (the leave
// state of every row included), timing it against a bare read of the same worker rows with the
// sqlite3 library in the same run.
//
//   bench_personnel [template.mdb]
//
// Runs headless (QT_QPA_PLATFORM=offscreen is set when no platform is given).

#include "personnel/PersonaRecords.h"
#include "personnel/PersonalTab.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/common/LecturaDirecta.h"
#include <sqlite3.h>

namespace {

constexpr int kTrabajadores = 10000;
constexpr int kRepeticiones = 15;

// The times of one series, in milliseconds, sorted: the fastest and the middle one.
struct Serie
{
    std::vector<double> ms;
    void anyade(double v) { ms.insert(std::upper_bound(ms.begin(), ms.end(), v), v); }
    double minimo() const { return ms.front(); }
    double mediana() const { return ms[ms.size() / 2]; }
};

bool ejecuta(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
    return false;
}

// One company with every worker field filled, two leave periods per worker (one closed in the
// past, one open or current for a third of them) and a second company's workers beside them.
bool prepara(const QString &ruta)
{
    sqlite3 *db = nullptr;
    const QByteArray nombre = QFile::encodeName(ruta);
    bool ok = sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    ok = ok && ejecuta(db, "BEGIN");
    ok = ok
        && ejecuta(db,
            "INSERT INTO empresa (cif, nombre) VALUES ('B11111111', 'Estructuras del Sur'), "
            "('A22222222', 'Obras Norte')");
    ok = ok
        && ejecuta(db,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
            "INSERT INTO personal (cif, dni, nombre, apellido1, apellido2, formacion_preventiva, "
            "cualificacion_profesional, revision_medica, autorizaciones, carnets_profesionales, "
            "oficio_profesion, capacidades_laborales, aptitud, telefono_familiar, cargo, presente_en_obra, "
            "entrega_epis, fecha_entrada, fecha_salida, direccion_facultativa, recurso_preventivo, nss, "
            "email, observaciones) SELECT 'B11111111', printf('%08dX', i), 'Nombre ' || i, "
            "'Apellido ' || (i % 97), 'Segundo ' || (i % 89), 'Curso básico de prevención de 60 horas', "
            "'Oficial 1ª', i % 2, 'Plataformas elevadoras', 'Carnet de operador de grúa', 'Encofrador', "
            "'Trabajos en altura', 'Apto', '600' || i, 'Encargado', -1, (i + 1) % 2, "
            "CASE WHEN i % 10 = 0 THEN '2025-01-15 00:00:00' END, NULL, 'Arquitecto Técnico', i % 3 = 0, "
            "'28/' || i, 'trabajador' || i || '@obra.es', 'Sin observaciones' FROM n");
    ok = ok
        && ejecuta(db,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO personal (cif, dni, nombre) SELECT 'A22222222', printf('N%07d', i), 'Otro' FROM n");
    ok = ok
        && ejecuta(db,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
            "INSERT INTO bajas SELECT printf('%08dx', i), date('now', '-200 days'), "
            "date('now', '-150 days') FROM n "
            "UNION ALL SELECT printf('%08dX', i), date('now', '-3 days'), "
            "CASE WHEN i % 2 = 0 THEN NULL ELSE date('now', (i % 5 - 2) || ' days') END FROM n");
    ok = ok && ejecuta(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

// The company's worker rows, every column the grid shows read and touched, nothing else; with
// `periodos`, every leave period as well.
double lecturaDirecta(const QString &ruta, bool periodos, long long *bytes)
{
    const char *trabajadores
        = "SELECT dni, nombre, apellido1, apellido2, formacion_preventiva, cualificacion_profesional, "
          "revision_medica, autorizaciones, carnets_profesionales, oficio_profesion, capacidades_laborales, "
          "aptitud, telefono_familiar, cargo, presente_en_obra, entrega_epis, fecha_entrada, fecha_salida, "
          "direccion_facultativa, recurso_preventivo, nss, email, observaciones FROM personal "
          "WHERE cif = 'B11111111' ORDER BY rowid";
    if (!periodos)
        return bench::lecturaDirecta(ruta, {trabajadores}, bytes);
    return bench::lecturaDirecta(ruta, {trabajadores, "SELECT dni, fecha_fin, fecha_inicio FROM bajas ORDER BY rowid"}, bytes);
}

// The template named on the command line, or the one the build laid out.
QString plantilla(const QStringList &argumentos)
{
    if (argumentos.size() > 1)
        return argumentos.at(1);
    return ProgramFolder(QStringLiteral(ASTREVIA_PROGRAM_DIR)).templateDatabase();
}

} // namespace

int main(int argc, char **argv)
{
    // Headless unless a platform is named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString origen = plantilla(QCoreApplication::arguments());
    QTemporaryDir dir;
    const ProgramFolder carpeta(dir.path());
    QDir().mkpath(QFileInfo(carpeta.workingDatabase()).absolutePath());
    if (!QFile::copy(origen, carpeta.workingDatabase())
        || !QFile::setPermissions(carpeta.workingDatabase(), QFile::ReadOwner | QFile::WriteOwner)
        || !prepara(carpeta.workingDatabase())) {
        std::fprintf(stderr, "No se ha podido preparar el proyecto desde %s\n", qPrintable(origen));
        return 2;
    }

    PersonalTab tab(carpeta);
    tab.resize(1000, 640);
    tab.show();
    tab.activar();
    QCoreApplication::processEvents();
    if (tab.Cmbcif->currentText() != QLatin1String("B11111111")) {
        std::fprintf(stderr, "No se ha elegido la empresa\n");
        return 2;
    }

    Serie directa, conPeriodos, relleno;
    long long bytes = 0, bytesConPeriodos = 0;
    for (int i = 0; i < kRepeticiones; ++i) {
        directa.anyade(lecturaDirecta(carpeta.workingDatabase(), false, &bytes));
        conPeriodos.anyade(lecturaDirecta(carpeta.workingDatabase(), true, &bytesConPeriodos));
        QElapsedTimer t;
        t.start();
        if (!tab.actualiza_grid_personal()) {
            std::fprintf(stderr, "No se ha podido llenar la rejilla\n");
            return 2;
        }
        relleno.anyade(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    // Where the fill's time goes: the leave periods, the rows with their leave state, the grid.
    Serie bajas, filas;
    const PersonaRecords registros(carpeta.workingDatabase());
    for (int i = 0; i < kRepeticiones; ++i) {
        QElapsedTimer t;
        t.start();
        registros.esta_de_baja(QStringLiteral("00000001X"), QDate::currentDate());
        bajas.anyade(t.nsecsElapsed() / 1e6);
        t.restart();
        registros.leer_filas(QStringLiteral("B11111111"), QDate::currentDate(), 1);
        filas.anyade(t.nsecsElapsed() / 1e6);
    }
    const FlexGrid *g = tab.rejilla();
    int deBaja = 0;
    for (int r = 1; r < g->Rows(); ++r)
        deBaja += g->TextMatrix(r, 19) == QLatin1String("Verdadero");
    if (g->Rows() != kTrabajadores + 1 || deBaja == 0 || deBaja == kTrabajadores) {
        std::fprintf(stderr, "La rejilla tiene %d filas, %d de baja\n", g->Rows(), deBaja);
        return 2;
    }

    // The machine may be busy with other work: the minimum of each series is the cleanest
    // estimate, the median is printed beside it.
    const double d = directa.minimo();
    const double r = relleno.minimo();
    std::printf(
        "trabajadores: %d (%lld bytes de texto), periodos de baja: 20000, de baja hoy: %d, %d repeticiones\n",
        kTrabajadores, bytes, deBaja, kRepeticiones);
    std::printf("lectura directa sqlite3:   minimo %7.2f ms  mediana %7.2f ms\n", d, directa.mediana());
    std::printf("actualiza_grid_personal:   minimo %7.2f ms  mediana %7.2f ms\n", r, relleno.mediana());
    std::printf("  de ello, periodos de baja: minimo %7.2f ms; filas con su baja: minimo %7.2f ms\n",
        bajas.minimo(), filas.minimo());
    const double p = conPeriodos.minimo();
    std::printf("lectura directa con los periodos de baja: minimo %7.2f ms  mediana %7.2f ms\n", p,
        conPeriodos.mediana());
    std::printf("proporcion relleno / lectura de los trabajadores (minimos): %.2f (objetivo <= 3)\n", r / d);
    std::printf("proporcion relleno / lectura de trabajadores y periodos (minimos): %.2f\n", r / p);
    return r / d <= 3.0 ? 0 : 1;
}
