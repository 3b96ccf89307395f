// Fills the companies grid from a project of 10,000 companies and selects rows, timing both
// against a bare read of the same rows with the sqlite3 library in the same run.
//
//   bench_companies [template.mdb]
//
// Runs headless (QT_QPA_PLATFORM=offscreen is set when no platform is given).

#include "ProyectoDePrueba.h"
#include "companies/PanelEmpresas.h"
#include "platform/FlexGrid.h"
#include "platform/ModosRegistro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/common/LecturaDirecta.h"

namespace {

constexpr int kEmpresas = 10000;
constexpr int kRepeticiones = 15;

// Every row and column of the table, read and touched, nothing else.
double lecturaDirecta(const QString &ruta, long long *bytes)
{
    return bench::lecturaDirecta(ruta,
        {"SELECT cif, nombre, direccion, telefono, poblacion, cpostal, municipio, "
         "actividad, modalidad, nss, clave FROM empresa ORDER BY rowid"},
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
    ProyectoDePrueba proyecto(plantilla);
    if (!proyecto.valido() || !proyecto.generaEmpresas(kEmpresas)) {
        std::fprintf(stderr, "No se ha podido preparar el proyecto desde %s\n", qPrintable(plantilla));
        return 2;
    }

    PanelEmpresas tab(VarianteEmpresas::pestanya(), proyecto.carpeta().workingDatabase());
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
    const double d = bench::minimo(directa);
    const double r = bench::minimo(relleno);
    const double s = *std::max_element(seleccion.begin(), seleccion.end());
    std::printf("empresas: %d (%lld bytes de texto), %d repeticiones\n", kEmpresas, bytes, kRepeticiones);
    std::printf("lectura directa sqlite3:   minimo %7.2f ms  mediana %7.2f ms\n", d, bench::mediana(directa));
    std::printf("actualiza_grid_empresas:   minimo %7.2f ms  mediana %7.2f ms\n", r, bench::mediana(relleno));
    std::printf("proporcion relleno / lectura (minimos): %.2f (objetivo <= 3)\n", r / d);
    std::printf("seleccion de fila, peor de %zu: %.3f ms (objetivo < 5)\n", seleccion.size(), s);
    return (r / d <= 3.0 && s < 5.0) ? 0 : 1;
}
