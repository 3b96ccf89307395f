// Opening and saving a large site project against a plain copy of the same file.
//
// bench_project [RUNS]: builds a project with 500 companies, 10,000 workers, 2,000 machines,
// 2,000 auxiliary means and 5,000 documents, then times "open" (check, then the working database
// made from the template with the file's rows, never a copy of the file itself) and "save" (SQLite's quick
// check of the working database, copy to the project file) against QFile::copy of the same bytes. The quick
// check is timed alone too, with what opening would cost if it ran there as well: it is run on saving because
// that is over twice the copy.
#include "app/CProyecto.h"
#include "app/ComprobacionProyecto.h"
#include "app/ControladorProyecto.h"
#include "platform/DbConnection.h"
#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool fill(const QString &path)
{
    DbConnection db(path);
    if (!db.transaction())
        return false;
    auto insertMany = [&db](const QString &sql, int count, const std::function<QVariantList(int)> &values) {
        for (int i = 0; i < count; ++i)
            if (!db.run(sql, values(i)))
                return false;
        return true;
    };
    const QString filler = QStringLiteral("Observaciones de la visita de obra con el texto habitual ");
    bool ok = insertMany(
        QStringLiteral("INSERT INTO empresa (cif, nombre, direccion, telefono, poblacion, cpostal, "
                       "municipio, actividad, modalidad, nss, clave) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
        500, [](int i) {
            return QVariantList {QStringLiteral("B%1").arg(i, 8, 10, QLatin1Char('0')),
                QStringLiteral("Construcciones %1 S.L.").arg(i), QStringLiteral("Calle Mayor %1").arg(i),
                QStringLiteral("910000000"), QStringLiteral("Madrid"), QStringLiteral("28001"),
                QStringLiteral("Madrid"), QStringLiteral("Estructuras"), QStringLiteral("Subcontratista"),
                QStringLiteral("280000000000"), QStringLiteral("15%1").arg(i, 9, 10, QLatin1Char('0'))};
        });
    ok = ok
        && insertMany(
            QStringLiteral("INSERT INTO personal (cif, dni, nombre, apellido1, apellido2, observaciones, "
                           "revision_medica, entrega_epis, presente_en_obra, recurso_preventivo) "
                           "VALUES (?,?,?,?,?,?,1,1,1,0)"),
            10000, [&](int i) {
                return QVariantList {QStringLiteral("B%1").arg(i % 500, 8, 10, QLatin1Char('0')),
                    QStringLiteral("%1X").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("Trabajador"),
                    QStringLiteral("García"), QStringLiteral("López"), filler};
            });
    ok = ok
        && insertMany(
            QStringLiteral("INSERT INTO maquinaria (prefijo, maquinaria, propietario, observaciones, "
                           "estado_conservacion) VALUES (?,?,?,?,0)"),
            2000, [&](int i) {
                return QVariantList {QStringLiteral("mq%1").arg(i), QStringLiteral("Retroexcavadora"),
                    QStringLiteral("B%1").arg(i % 500, 8, 10, QLatin1Char('0')), filler};
            });
    ok = ok
        && insertMany(QStringLiteral("INSERT INTO medios_auxiliares (prefijo, medio_auxiliar, propietario, "
                                     "observaciones, estado_conservacion) VALUES (?,?,?,?,0)"),
            2000, [&](int i) {
                return QVariantList {QStringLiteral("ma%1").arg(i), QStringLiteral("Andamio tubular"),
                    QStringLiteral("B%1").arg(i % 500, 8, 10, QLatin1Char('0')), filler};
            });
    ok = ok
        && insertMany(
            QStringLiteral("INSERT INTO documentos (id, nombre, estado, observaciones) VALUES (?,?,?,?)"),
            5000, [&](int i) {
                return QVariantList {QStringLiteral("do%1").arg(i),
                    QStringLiteral("Certificado de formación"), QStringLiteral("Entregado"), filler};
            });
    ok = ok
        && insertMany(
            QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES (?,?)"), 5000, [](int i) {
                return QVariantList {QStringLiteral("B%1").arg(i % 500, 8, 10, QLatin1Char('0')),
                    QStringLiteral("do%1").arg(i)};
            });
    return ok && db.commit();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F> double timeMs(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    QDir().mkpath(folder.file(QStringLiteral("data/seguridad")));
    QFile::copy(
        QStringLiteral(ASTREVIA_PROGRAM_DIR "/data/seguridad/original.mdb"), folder.templateDatabase());

    auto proyecto = CProyecto::crear(folder, nullptr, nullptr);
    const QString project = dir.filePath(QStringLiteral("grande.oto"));
    if (!proyecto || !QFile::copy(folder.templateDatabase(), project) || !fill(project)) {
        std::fprintf(stderr, "bench_project: could not build the project\n");
        return 1;
    }
    const QString copyTarget = dir.filePath(QStringLiteral("copia.oto"));
    std::vector<double> copy, open, save, check;
    for (int i = 0; i < runs; ++i) {
        QFile::remove(copyTarget);
        copy.push_back(timeMs([&] { QFile::copy(project, copyTarget); }));
        check.push_back(timeMs([&] { ComprobacionProyecto::integridad(project); }));
        open.push_back(timeMs([&] { ControladorProyecto(*proyecto).abrir(project); }));
        proyecto->modificar();
        save.push_back(timeMs([&] { ControladorProyecto(*proyecto).guardar(); }));
    }
    const double c = median(copy), o = median(open), s = median(save), q = median(check);
    std::printf("project file: %.1f MiB, %d runs (median)\n", QFileInfo(project).size() / 1048576.0, runs);
    std::printf("plain copy  %8.2f ms\n", c);
    std::printf("open        %8.2f ms   ratio %.2f\n", o, o / c);
    std::printf("save        %8.2f ms   ratio %.2f   (with the quick check)\n", s, s / c);
    std::printf(
        "quick check %8.2f ms   ratio %.2f   (opening with it too: ratio %.2f)\n", q, q / c, (o + q) / c);
    // Opening takes the rows into a database of the template's own, which costs several copies
    // of the file: what counts there is that the user does not feel it.
    std::printf("target: open within a tenth of a second, save within 2x of the copy and the quick check: "
                "%s\n",
        (o <= 100 && s <= 2 * c + q) ? "met" : "NOT met");
    return 0;
}
