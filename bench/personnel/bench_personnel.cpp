// Fills the workers grid of one company with 10,000 and with 100,000 workers and two leave periods
// each (the leave state of every row included), timing it against a bare read of the same worker
// rows with the sqlite3 library in the same run; then runs itself again with the accessibility
// bridge on, as under a screen reader, and compares the fills.
//
//   bench_personnel [--trabajadores N,N...] [--sin-accesibilidad] [--limite SEGUNDOS] [template.mdb]
//
// Runs headless (QT_QPA_PLATFORM=offscreen is set when no platform is given); for the comparison
// with the bridge on, run it on a display with a session bus (see bench/common/Accesibilidad.h).

#include "personnel/PanelPersonal.h"
#include "personnel/PersonaRecords.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/common/Accesibilidad.h"
#include "bench/common/LecturaDirecta.h"
#include <sqlite3.h>

namespace {

// About two seconds of fills per size: at least three.
int repeticiones(int trabajadores) { return qMax(3, 150000 / qMax(1, trabajadores)); }

// The times of one series, in milliseconds, sorted: the fastest and the middle one.
struct Serie
{
    std::vector<double> ms;
    void anyade(double v) { ms.insert(std::upper_bound(ms.begin(), ms.end(), v), v); }
    double minimo() const { return ms.front(); }
    double mediana() const { return ms[ms.size() / 2]; }
};

bool ejecuta(sqlite3 *db, const QByteArray &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
    return false;
}

// One company of n workers with every field filled, two leave periods per worker (one closed in
// the past, one open or current for a third of them) and a second company's workers beside them.
bool prepara(const QString &ruta, int n)
{
    const QByteArray hasta = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + QByteArray::number(n) + ") ";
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
            hasta
                + "INSERT INTO personal (cif, dni, nombre, apellido1, apellido2, formacion_preventiva, "
                  "cualificacion_profesional, revision_medica, autorizaciones, carnets_profesionales, "
                  "oficio_profesion, capacidades_laborales, aptitud, telefono_familiar, cargo, "
                  "presente_en_obra, "
                  "entrega_epis, fecha_entrada, fecha_salida, direccion_facultativa, recurso_preventivo, "
                  "nss, "
                  "email, observaciones) SELECT 'B11111111', printf('%08dX', i), 'Nombre ' || i, "
                  "'Apellido ' || (i % 97), 'Segundo ' || (i % 89), 'Curso básico de prevención de 60 "
                  "horas', "
                  "'Oficial 1ª', i % 2, 'Plataformas elevadoras', 'Carnet de operador de grúa', "
                  "'Encofrador', "
                  "'Trabajos en altura', 'Apto', '600' || i, 'Encargado', -1, (i + 1) % 2, "
                  "CASE WHEN i % 10 = 0 THEN '2025-01-15 00:00:00' END, NULL, 'Arquitecto Técnico', i % 3 = "
                  "0, "
                  "'28/' || i, 'trabajador' || i || '@obra.es', 'Sin observaciones' FROM n");
    ok = ok
        && ejecuta(db,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO personal (cif, dni, nombre) SELECT 'A22222222', printf('N%07d', i), 'Otro' FROM n");
    ok = ok
        && ejecuta(db,
            hasta
                + "INSERT INTO bajas SELECT printf('%08dx', i), date('now', '-200 days'), "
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
    return bench::lecturaDirecta(
        ruta, {trabajadores, "SELECT dni, fecha_fin, fecha_inicio FROM bajas ORDER BY rowid"}, bytes);
}

// What the command line asks for.
struct Opciones
{
    QString plantilla;
    std::vector<int> tamanyos {10000, 100000};
    bool accesibilidad = true;
    int limite = 300;
    bool hijo = false;
};

Opciones opciones(const QStringList &argumentos)
{
    Opciones o;
    o.plantilla = ProgramFolder(QStringLiteral(ASTREVIA_PROGRAM_DIR)).templateDatabase();
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (a == QLatin1String("--trabajadores") && i + 1 < argumentos.size()) {
            o.tamanyos.clear();
            for (const QString &n : argumentos.at(++i).split(QLatin1Char(',')))
                o.tamanyos.push_back(n.toInt());
        } else if (a == QLatin1String("--limite") && i + 1 < argumentos.size()) {
            o.limite = argumentos.at(++i).toInt();
        } else if (a == QLatin1String("--sin-accesibilidad")) {
            o.accesibilidad = false;
        } else if (a == QLatin1String(bench::kHijoAccesible)) {
            o.hijo = true;
        } else {
            o.plantilla = a;
        }
    }
    return o;
}

// The figures of one company size.
struct Medida
{
    int trabajadores = 0;
    int repeticiones = 0;
    int deBaja = 0;
    long long bytes = 0;
    Serie directa, conPeriodos, relleno, aLaVista, bajas, filas;
};

// Builds a project with one company of n workers and times its fills; with `soloRelleno`, the
// fills alone.
std::optional<Medida> mide(const QString &origen, int n, bool soloRelleno)
{
    QTemporaryDir dir;
    const ProgramFolder carpeta(dir.path());
    QDir().mkpath(QFileInfo(carpeta.workingDatabase()).absolutePath());
    if (!QFile::copy(origen, carpeta.workingDatabase())
        || !QFile::setPermissions(carpeta.workingDatabase(), QFile::ReadOwner | QFile::WriteOwner)
        || !prepara(carpeta.workingDatabase(), n)) {
        std::fprintf(stderr, "No se ha podido preparar el proyecto desde %s\n", qPrintable(origen));
        return std::nullopt;
    }

    PanelPersonal tab(carpeta);
    tab.resize(1000, 640);
    tab.show();
    tab.activar();
    QCoreApplication::processEvents();
    if (tab.Cmbcif->currentText() != QLatin1String("B11111111")) {
        std::fprintf(stderr, "No se ha elegido la empresa\n");
        return std::nullopt;
    }

    Medida m;
    m.trabajadores = n;
    m.repeticiones = repeticiones(n);
    long long bytesConPeriodos = 0;
    for (int i = 0; i < m.repeticiones; ++i) {
        if (!soloRelleno) {
            m.directa.anyade(lecturaDirecta(carpeta.workingDatabase(), false, &m.bytes));
            m.conPeriodos.anyade(lecturaDirecta(carpeta.workingDatabase(), true, &bytesConPeriodos));
        }
        // The fill alone, then up to the screen: the selected row in the fields and the grid
        // painted, with whatever the accessibility bridge is told on the way.
        QElapsedTimer t;
        t.start();
        if (!tab.actualiza_grid_personal()) {
            std::fprintf(stderr, "No se ha podido llenar la rejilla\n");
            return std::nullopt;
        }
        m.relleno.anyade(t.nsecsElapsed() / 1e6);
        tab.MSFlexGrid2_RowColChange();
        QCoreApplication::processEvents();
        m.aLaVista.anyade(t.nsecsElapsed() / 1e6);
    }
    if (!soloRelleno) {
        // Where the fill's time goes: the leave periods, the rows with their leave state, the grid.
        const PersonaRecords registros(carpeta.workingDatabase());
        for (int i = 0; i < m.repeticiones; ++i) {
            QElapsedTimer t;
            t.start();
            registros.esta_de_baja(QStringLiteral("00000001X"), QDate::currentDate());
            m.bajas.anyade(t.nsecsElapsed() / 1e6);
            t.restart();
            registros.leer_filas(QStringLiteral("B11111111"), QDate::currentDate(), 1);
            m.filas.anyade(t.nsecsElapsed() / 1e6);
        }
    }
    const FlexGrid *g = tab.rejilla();
    for (int r = 1; r < g->Rows(); ++r)
        m.deBaja += g->TextMatrix(r, 19) == QLatin1String("Verdadero");
    if (g->Rows() != n + 1 || m.deBaja == 0 || m.deBaja == n) {
        std::fprintf(stderr, "La rejilla tiene %d filas, %d de baja\n", g->Rows(), m.deBaja);
        return std::nullopt;
    }
    return m;
}

void imprime(const Medida &m)
{
    // The machine may be busy with other work: the minimum of each series is the cleanest
    // estimate, the median is printed beside it.
    const double d = m.directa.minimo();
    const double r = m.relleno.minimo();
    const double v = m.aLaVista.minimo();
    const double p = m.conPeriodos.minimo();
    std::printf(
        "trabajadores: %d (%lld bytes de texto), periodos de baja: %d, de baja hoy: %d, %d repeticiones\n",
        m.trabajadores, m.bytes, 2 * m.trabajadores, m.deBaja, m.repeticiones);
    std::printf("lectura directa sqlite3:   minimo %8.2f ms  mediana %8.2f ms\n", d, m.directa.mediana());
    std::printf("actualiza_grid_personal:   minimo %8.2f ms  mediana %8.2f ms\n", r, m.relleno.mediana());
    std::printf("  hasta verse (fila en la ficha, rejilla pintada): minimo %8.2f ms  mediana %8.2f ms\n", v,
        m.aLaVista.mediana());
    std::printf("  de ello, periodos de baja: minimo %8.2f ms; filas con su baja: minimo %8.2f ms\n",
        m.bajas.minimo(), m.filas.minimo());
    std::printf("lectura directa con los periodos de baja: minimo %8.2f ms  mediana %8.2f ms\n", p,
        m.conPeriodos.mediana());
    std::printf("proporcion relleno / lectura de los trabajadores (minimos): %.2f (objetivo <= 3)\n", r / d);
    std::printf("proporcion hasta verse / lectura de los trabajadores (minimos): %.2f\n", v / d);
    std::printf("proporcion relleno / lectura de trabajadores y periodos (minimos): %.2f\n\n", r / p);
}

} // namespace

int main(int argc, char **argv)
{
    // Headless unless a platform is named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Opciones o = opciones(QCoreApplication::arguments());
    if (o.hijo)
        bench::esperaAccesibilidad();

    std::vector<Medida> medidas;
    for (int n : o.tamanyos) {
        auto m = mide(o.plantilla, n, o.hijo);
        if (!m)
            return 2;
        if (!o.hijo)
            imprime(*m);
        medidas.push_back(std::move(*m));
    }
    if (o.hijo) {
        std::vector<double> tiempos;
        for (const Medida &m : medidas)
            tiempos.insert(tiempos.end(), {m.relleno.minimo(), m.aLaVista.minimo()});
        bench::daTiempos(tiempos);
        return 0;
    }

    bool cumple = true;
    for (const Medida &m : medidas)
        cumple = cumple && m.relleno.minimo() / m.directa.minimo() <= 3.0;
    if (!o.accesibilidad)
        return cumple ? 0 : 1;
    std::printf("con el puente de accesibilidad (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1); en este proceso: %s\n",
        QAccessible::isActive() ? "activo" : "inactivo");
    QStringList argumentos {QStringLiteral("--trabajadores")};
    QStringList tamanyos;
    for (int n : o.tamanyos)
        tamanyos.append(QString::number(n));
    argumentos << tamanyos.join(QLatin1Char(',')) << o.plantilla;
    const auto hijo = bench::conAccesibilidad(argumentos, o.limite);
    if (!hijo || hijo->ms.size() != 2 * medidas.size()) {
        std::printf("  la segunda ejecucion no ha terminado en %d s (o ha fallado)\n", o.limite);
        return 1;
    }
    if (!hijo->activa) {
        std::printf("  el puente no se ha activado: hace falta una pantalla y un bus de sesion "
                    "(xvfb-run -a dbus-run-session, QT_QPA_PLATFORM=xcb, at-spi2-core)\n");
        return cumple ? 0 : 1;
    }
    for (size_t i = 0; i < medidas.size(); ++i) {
        const Medida &m = medidas[i];
        const double r = hijo->ms[2 * i], v = hijo->ms[2 * i + 1];
        std::printf(
            "  %d trabajadores: relleno minimo %8.2f ms (sin %8.2f), hasta verse %8.2f ms (sin %8.2f)\n",
            m.trabajadores, r, m.relleno.minimo(), v, m.aLaVista.minimo());
        std::printf(
            "  proporciones con / sin accesibilidad: relleno %.2f, hasta verse %.2f (objetivo <= 1.5)\n",
            r / m.relleno.minimo(), v / m.aLaVista.minimo());
        cumple = cumple && r / m.relleno.minimo() <= 1.5 && v / m.aLaVista.minimo() <= 1.5;
    }
    return cumple ? 0 : 1;
}
