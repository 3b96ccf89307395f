// Fills and colours the machinery grid from a project of 10,000 machines in mixed conservation
// states, timing it against a bare read of the same rows with the sqlite3 library in the same
// run; then the same fill under the progress window (the reload after a new or opened project).
//
//   bench_equipment [template.mdb]
//
// Runs headless (QT_QPA_PLATFORM=offscreen is set when no platform is given).

#include "equipment/PanelEquipos.h"
#include "platform/FlexGrid.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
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

// The grid is expected to hold one row per machine plus a header row, so a full fill gives 10,001
// rows.
constexpr int kMaquinas = 10000;
// Each repetition times one direct read and one grid fill; the ratio uses the minimum of the nine,
// and the median is printed beside it.
constexpr int kRepeticiones = 9;

// Opens an existing file read-write without SQLITE_OPEN_CREATE, so a wrong path fails instead of
// creating an empty database. The handle is closed whether or not the open worked, and sqlite3's
// error text is dropped, leaving only true or false.
bool ejecuta(const QString &ruta, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    const QByteArray nombre = QFile::encodeName(ruta);
    const bool ok = sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Machines with every column filled; a third of them without a revision date; states 0 to 3.
bool generaMaquinas(const QString &ruta, int n)
{
    // The recursive CTE yields i = 1..n and one INSERT adds them all. For i = 9997: prefix
    // 'mq09997', state 9997 % 4 = 1, and 9997 % 3 = 1, so it has a revision date '2024-02-02' (1 +
    // 9997 % 12 = 2, 1 + 9997 % 28 = 2). Every i divisible by 3 gets a NULL date and flag 0, and
    // every fifth gets acta '0'.
    return ejecuta(ruta,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(n)
            + ") INSERT INTO maquinaria (prefijo, maquinaria, matricula, situacion, observaciones, "
              "actuacion_preventiva, estado_conservacion, instrucciones_manejo, acta_aprobacion_uso, "
              "marcado_ce, "
              "fecha_ultima_revision, tiene_fecha_ultima_revision, maquinista, responsable_mantenimiento, "
              "regimen, "
              "propietario) "
              "SELECT printf('mq%05d', i), printf('Retroexcavadora mixta modelo %d', i % 50), "
              "printf('%04d-BCD', i), printf('Zona %d del solar, junto al vial de acceso', i % 12), "
              "'Revisión trimestral por el fabricante', 'Señalizar el radio de acción y prohibir el paso', "
              "i % 4, '1', CASE WHEN i % 5 = 0 THEN '0' ELSE '1' END, '1', "
              "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28) END, "
              "CASE WHEN i % 3 = 0 THEN 0 ELSE 1 END, printf('%08dZ', i % 300), printf('%08dX', i % 300), "
              "CASE WHEN i % 2 = 0 THEN 'Alquilada' ELSE 'Propiedad' END, printf('B%08d', i % 500) FROM n");
}

// Every row and column the grid shows, read and touched, nothing else.
double lecturaDirecta(const QString &ruta, long long *bytes)
{
    // Reading in rowid order keeps the rows in insertion order, matching the order the grid was
    // filled in.
    return bench::lecturaDirecta(ruta,
        {"SELECT prefijo, maquinaria, situacion, observaciones, actuacion_preventiva, fecha_ultima_revision, "
         "estado_conservacion, instrucciones_manejo, acta_aprobacion_uso, maquinista, "
         "responsable_mantenimiento, regimen, propietario, marcado_ce, matricula FROM maquinaria ORDER BY "
         "rowid"},
        bytes);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString plantilla = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : ProgramFolder(QStringLiteral(ASTREVIA_PROGRAM_DIR)).templateDatabase();
    QTemporaryDir dir;
    const ProgramFolder carpeta(dir.path());
    // QFile::copy creates no directories, so the data folder is made before the copy.
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    // QFile::copy refuses to overwrite and keeps the source's permissions, so owner read and write
    // are set before SQLite opens the copy read-write.
    if (!QFile::copy(plantilla, carpeta.workingDatabase())
        || !QFile::setPermissions(carpeta.workingDatabase(), QFile::ReadOwner | QFile::WriteOwner)
        || !generaMaquinas(carpeta.workingDatabase(), kMaquinas)) {
        std::fprintf(stderr, "No se ha podido preparar el proyecto desde %s\n", qPrintable(plantilla));
        return 2;
    }

    PanelEquipos panel(VarianteEquipo::maquinaria(), carpeta.workingDatabase());
    panel.resize(980, 640);
    panel.show();
    QCoreApplication::processEvents();

    std::vector<double> directa, relleno;
    long long bytes = 0;
    // The direct read and the fill alternate within each repetition, so both series see the same
    // machine load.
    for (int i = 0; i < kRepeticiones; ++i) {
        directa.push_back(lecturaDirecta(carpeta.workingDatabase(), &bytes));
        QElapsedTimer t;
        t.start();
        if (!panel.actualiza_grid()) {
            std::fprintf(stderr, "No se ha podido llenar la rejilla\n");
            return 2;
        }
        relleno.push_back(t.nsecsElapsed() / 1e6);
        // Pending paint events are handled after the timer is read, so painting is not counted in
        // the fill time.
        QCoreApplication::processEvents();
    }
    // Machine i is in state i % 4: row 9997 is "Mal".
    FlexGrid *g = panel.rejilla();
    // Checks the row count, including the header, and the colour of a state-1 row's first column,
    // to confirm the fill and the colouring before anything is reported.
    if (g->Rows() != kMaquinas + 1 || g->CellBackColor(9997, 1) != QColor(192, 0, 0)) {
        std::fprintf(stderr, "La rejilla no tiene lo esperado (%d filas)\n", g->Rows());
        return 2;
    }
    QElapsedTimer t;
    t.start();
    // Timed once, not repeated, because it includes the progress window and the other lists
    // besides the grid.
    panel.recargar();
    const double conProgreso = t.nsecsElapsed() / 1e6;

    const double d = bench::minimo(directa);
    const double r = bench::minimo(relleno);
    std::printf("maquinas: %d (%lld bytes de texto), %d repeticiones\n", kMaquinas, bytes, kRepeticiones);
    std::printf(
        "lectura directa sqlite3:        minimo %7.2f ms  mediana %7.2f ms\n", d, bench::mediana(directa));
    std::printf(
        "llenar y colorear la rejilla:   minimo %7.2f ms  mediana %7.2f ms\n", r, bench::mediana(relleno));
    std::printf("recarga con ventana de progreso (rejilla, listas y ficha): %7.2f ms\n", conProgreso);
    std::printf("proporcion rejilla / lectura (minimos): %.2f (objetivo <= 3)\n", r / d);
    // Exits with 0 when the fill stays within three times the bare read and 1 otherwise; setup and
    // fill failures have already returned 2.
    return r / d <= 3.0 ? 0 : 1;
}
