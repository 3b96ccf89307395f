// reports_screenshot OUTDIR: pictures to look at the reports as a user does: the
// multiple-selection dialog (plain and with its date interval) and the first pages of a
// contractor's communication for a small sample company, as the editor prints them.
#include "platform/DbConnection.h"
#include "platform/tx/TxDocument.h"
#include "reports/ComunicacionContratista.h"
#include "reports/forms/frmListado.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Fills the fresh copy of the database with one company, one worker, one machine and one document
// tied to that company, all keyed by the same CIF; the && chain stops at the first insert that
// fails and returns false, and main then exits with 1 before any report is made.
bool muestra(const QString &base)
{
    DbConnection db(base);
    return db.run(QStringLiteral(
               "INSERT INTO empresa (cif, nombre, clave, nss, telefono, direccion, municipio, "
               "cpostal, actividad, modalidad) VALUES ('B12345678', 'Estructuras Hormisur S.L.', "
               "'01230000123', '41/1234567/89', '954 000 000', 'Polígono Las Cañas, nave 4', "
               "'Dos Hermanas', '41701', 'Estructuras de hormigón', 'Subcontratista')"))
        && db.run(
            QStringLiteral("INSERT INTO personal (cif, dni, nombre, apellido1, apellido2, nss, "
                           "formacion_preventiva, revision_medica, oficio_profesion, cargo, entrega_epis, "
                           "recurso_preventivo) VALUES ('B12345678', '12345678Z', 'Ana', 'García', 'López', "
                           "'281234567890', 'Curso de 60 horas\nPRL básico', 1, 'Encofradora', 'Encargada', "
                           "1, 1)"))
        && db.run(QStringLiteral("INSERT INTO maquinaria (prefijo, maquinaria, estado_conservacion, "
                                 "instrucciones_manejo, marcado_ce, acta_aprobacion_uso, propietario, "
                                 "fecha_ultima_revision) VALUES ('mqGT-01', 'Grúa torre', 0, '1', '1', '1', "
                                 "'B12345678', '2024-03-05')"))
        && db.run(QStringLiteral("INSERT INTO documentos (id, nombre, observaciones) VALUES ('doPSS', "
                                 "'Plan de seguridad y salud', 'Aprobado por la D.F.')"))
        && db.run(
            QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES ('B12345678', 'doPSS')"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an output folder nothing can be written, so the program exits with 2, apart from the
    // 1 used when the database cannot be prepared.
    if (argc < 2) {
        std::fprintf(stderr, "uso: reports_screenshot CARPETA\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders and succeeds when the folder already exists; its
    // result is not checked.
    QDir().mkpath(out.path());

    frmListado listado;
    for (const char *e : {"Estructuras Hormisur S.L.", "Construcciones Peñalara S.A.", "Grúas del Sur"})
        listado.anyadir(QString::fromUtf8(e), QString());
    // Only the second of the three entries is checked, so the picture shows checked and unchecked
    // rows side by side.
    listado.List1->item(1)->setCheckState(Qt::Checked);
    listado.show();
    // Events are processed once so the shown dialog is laid out and painted before grab() captures
    // it; the same is done again after the dates are shown.
    QApplication::processEvents();
    listado.grab().save(out.filePath(QStringLiteral("frmListado.png")));
    listado.MostrarFechas(QStringLiteral("Fecha de inicio:"), QDate(2024, 1, 1),
        QStringLiteral("Fecha de fin:"), QDate(2024, 12, 31));
    QApplication::processEvents();
    listado.grab().save(out.filePath(QStringLiteral("frmListado_fechas.png")));

    QTemporaryDir dir;
    // The report runs on a temporary copy so the program's own database is left untouched, and the
    // copy is made writable for the inserts.
    const QString base = dir.filePath(QStringLiteral("generalbien.mdb"));
    if (!QFile::copy(QStringLiteral(ASTREVIA_PROGRAM_DIR "/data/seguridad/original.mdb"), base)
        || !QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner) || !muestra(base))
        return 1;
    TxDocument tx;
    ContextoInforme contexto;
    contexto.baseDatos = base;
    // The report writes into this local document instead of an editor window, so its pages can be
    // painted straight into images.
    contexto.editor.Tx = [&tx](const OpcionesEditor &) { return &tx; };
    // The CIF is the one given to the sample company in muestra.
    ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B12345678"));
    tx.setPrintZoom(100);
    // At most the first three pages; a shorter document yields fewer images.
    for (int pagina = 1; pagina <= std::min(tx.pageCount(), 3); ++pagina) {
        // A4 at 96 dpi.
        QImage imagen(794, 1123, QImage::Format_RGB32);
        // 3780 dots per metre is the 96 dpi of the image size, so the saved PNG carries that
        // resolution.
        imagen.setDotsPerMeterX(3780);
        imagen.setDotsPerMeterY(3780);
        // A new QImage's pixels are uninitialised, so the page is painted on white.
        imagen.fill(Qt::white);
        QPainter p(&imagen);
        tx.printPage(p, pagina);
        p.end();
        imagen.save(out.filePath(QStringLiteral("comunicacion_%1.png").arg(pagina)));
    }
    return 0;
}
