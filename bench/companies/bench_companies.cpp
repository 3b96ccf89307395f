// Fills the companies grid from a project of 10,000 companies and selects rows, timing both
// against a bare read of the same rows with the sqlite3 library in the same run.
//
//   bench_companies [template.mdb]
//
// Runs headless (QT_QPA_PLATFORM=offscreen is set when no platform is given).

#include "ProyectoDePrueba.h"
#include "companies/CompaniesTab.h"
#include "platform/FlexGrid.h"
#include "platform/ModosRegistro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <sqlite3.h>

namespace {

constexpr int kEmpresas = 10000;
constexpr int kRepeticiones = 15;

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double minimo(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

// Every row and column of the table, read and touched, nothing else.
double lecturaDirecta(const QString &ruta, long long *bytes)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    const QByteArray nombre = QFile::encodeName(ruta);
    long long total = 0;
    if (sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db,
               "SELECT cif, nombre, direccion, telefono, poblacion, cpostal, municipio, "
               "actividad, modalidad, nss, clave FROM empresa ORDER BY rowid",
               -1, &st, nullptr)
            == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 11; ++c) {
                const unsigned char *texto = sqlite3_column_text(st, c);
                total += texto ? sqlite3_column_bytes(st, c) : 0;
            }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    *bytes = total;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString plantilla = argc > 1 ? QString::fromLocal8Bit(argv[1]) : ProgramFolder(QStringLiteral(ASTREVIA_PROGRAM_DIR)).templateDatabase();
    ProyectoDePrueba proyecto(plantilla);
    if (!proyecto.valido() || !proyecto.generaEmpresas(kEmpresas)) {
        std::fprintf(stderr, "No se ha podido preparar el proyecto desde %s\n", qPrintable(plantilla));
        return 2;
    }

    CompaniesTab tab(proyecto.carpeta());
    tab.resize(860, 420);
    tab.show();
    QCoreApplication::processEvents();

    std::vector<double> directa, relleno, seleccion;
    long long bytes = 0;
    for (int i = 0; i < kRepeticiones; ++i) {
        directa.push_back(lecturaDirecta(proyecto.baseDeDatos(), &bytes));
        QElapsedTimer t;
        t.start();
        if (!tab.actualiza_grid_empresas()) {
            std::fprintf(stderr, "No se ha podido llenar la rejilla\n");
            return 2;
        }
        relleno.push_back(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    if (tab.MSFlexGrid1()->Rows() != kEmpresas + 1) {
        std::fprintf(stderr, "La rejilla tiene %d filas\n", tab.MSFlexGrid1()->Rows());
        return 2;
    }
    for (int fila : {5000, 1, 9999, 2500, 7500, 10000, 42}) {
        QElapsedTimer t;
        t.start();
        tab.MSFlexGrid1()->setRow(fila);
        seleccion.push_back(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }

    // The machine may be busy with other work: the minimum of each series is the cleanest
    // estimate, the median is printed beside it.
    const double d = minimo(directa);
    const double r = minimo(relleno);
    const double s = *std::max_element(seleccion.begin(), seleccion.end());
    std::printf("empresas: %d (%lld bytes de texto), %d repeticiones\n", kEmpresas, bytes, kRepeticiones);
    std::printf("lectura directa sqlite3:   minimo %7.2f ms  mediana %7.2f ms\n", d, mediana(directa));
    std::printf("actualiza_grid_empresas:   minimo %7.2f ms  mediana %7.2f ms\n", r, mediana(relleno));
    std::printf("proporcion relleno / lectura (minimos): %.2f (objetivo <= 3)\n", r / d);
    std::printf("seleccion de fila, peor de %zu: %.3f ms (objetivo < 5)\n", seleccion.size(), s);
    return (r / d <= 3.0 && s < 5.0) ? 0 : 1;
}
