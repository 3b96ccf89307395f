// screenshots OUTDIR [PROGRAM_FOLDER]: opens the main window on a copy of the program folder's
// data, with a few sample companies, and saves a PNG of each tab into OUTDIR.
#include "app/frm_aplicacion.h"
#include "documents/frm_relacion_documentos_existentes.h"
#include "platform/DbConnection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication is built before this check because it strips Qt's own options from argc and
    // argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshots OUTDIR [PROGRAM_FOLDER]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Without a second argument the program folder is taken as bin beside the executable's parent
    // directory.
    const QString source
        = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath() + "/../bin";
    // Works on a temporary copy that is deleted when dir goes out of scope, so the source folder's
    // files are never written to.
    QTemporaryDir dir;
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(source).relativeFilePath(file);
        // Only files whose path relative to the source starts with one of these four prefixes are
        // copied; everything else is left out of the copy.
        if (rel.startsWith(QLatin1String("data")) || rel.startsWith(QLatin1String("docs"))
            || rel.startsWith(QLatin1String("help")) || rel.startsWith(QLatin1String("Webs"))) {
            // QFile::copy does not create missing parent folders, so each file's folder is made
            // first.
            QDir().mkpath(QFileInfo(dir.filePath(rel)).absolutePath());
            QFile::copy(file, dir.filePath(rel));
        }
    }
    QFile::remove(dir.filePath(QStringLiteral("data/generalbien.mdb")));
    frm_aplicacion window {ProgramFolder(dir.path())};
    // If loading the window fails, no screenshots are taken and the exit code is 1.
    if (!window.Form_Load())
        return 1;
    {
        // Sample rows go into the copy's working database after Form_Load, so the window must be
        // refreshed before it shows them.
        DbConnection db(ProgramFolder(dir.path()).workingDatabase());
        db.run(QStringLiteral(
            "INSERT INTO empresa (cif, nombre, direccion, telefono, poblacion, cpostal, municipio, "
            "actividad, modalidad, clave) VALUES ('B12345678', 'Estructuras Hormisur S.L.', "
            "'Polígono Las Cañas, nave 4', '954000000', 'Sevilla', '41001', 'Dos Hermanas', "
            "'Estructuras de hormigón', 'Subcontratista', '01230000123')"));
        db.run(QStringLiteral("INSERT INTO empresa (cif, nombre, poblacion, modalidad) VALUES ('A87654321', "
                              "'Construcciones Peñalara S.A.', 'Madrid', 'Contratista')"));
        db.run(QStringLiteral(
            "INSERT INTO documentos (id, nombre, observaciones) VALUES "
            "('do001', 'Certificado de inscripción en el Registro de Empresas Acreditadas (REA)', "
            "'Vigente hasta marzo'), ('do002', 'Evaluación de riesgos de los trabajos a realizar', "
            "NULL), ('do003', 'Póliza del seguro de responsabilidad civil', 'Falta el último recibo')"));
        // All three documents are linked to the first company, B12345678.
        db.run(QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES ('B12345678', 'do001'), "
                              "('B12345678', 'do002'), ('B12345678', 'do003')"));
        db.run(QStringLiteral(
            "INSERT INTO personal (cif, dni, nombre, apellido1, apellido2, telefono_familiar, nss, "
            "email, oficio_profesion, cualificacion_profesional, revision_medica, entrega_epis, "
            "recurso_preventivo, presente_en_obra, formacion_preventiva, cargo) VALUES "
            "('B12345678', '28456123K', 'María José', 'Núñez', 'Ortega', '600112233', "
            "'41/12345678/90', 'mj.nunez@hormisur.es', 'Encofrador', 'Oficial 1ª', 1, 1, 1, 1, "
            "'Curso de 60 horas de nivel básico en prevención', 'Encargada de tajo'), "
            "('B12345678', '30111222B', 'Antonio', 'García', NULL, '611223344', NULL, NULL, "
            "'Gruista', 'Oficial', 1, 0, 0, 1, NULL, NULL)"));
        // Gives the second worker a leave that began three days before the run and has no end
        // date.
        db.run(QStringLiteral("INSERT INTO bajas (dni, fecha_inicio, fecha_fin) VALUES ('30111222B', "
                              "date('now', '-3 days'), NULL)"));
        // The longest texts a user types or picks, to see that the forms show them whole.
        db.run(QStringLiteral("INSERT INTO empresa (cif, nombre, poblacion, modalidad) VALUES "
                              "('B99887766', 'Construcciones y Excavaciones del Guadarrama S.A.', "
                              "'Madrid', 'Subcontratista')"));
        db.run(
            QStringLiteral("UPDATE personal SET "
                           "email = 'maria.jose.nunez.ortega@estructurashormisur.es', "
                           "oficio_profesion = 'Especialista formulación poliéster', "
                           "cualificacion_profesional = 'Responsable de seguridad' WHERE dni = '28456123K'"));
        // propietario and maquinista point at the cif and dni of rows inserted above.
        db.run(QStringLiteral("INSERT INTO maquinaria (prefijo, maquinaria, matricula, estado_conservacion, "
                              "regimen, propietario, maquinista, instrucciones_manejo, acta_aprobacion_uso, "
                              "marcado_ce) VALUES ('mq001', 'Retroexcavadora mixta con martillo hidráulico', "
                              "'1234-BCD', 1, 'Alquilada', 'B99887766', '28456123K', '1', '0', '1')"));
        db.run(QStringLiteral("INSERT INTO medios_auxiliares (prefijo, medio_auxiliar, estado_conservacion, "
                              "propietario, prueba_de_servicio, acta_aprobacion_uso) VALUES ('ma001', "
                              "'Andamio tubular europeo de fachada', 2, 'B99887766', '1', '1')"));
    }
    window.actualiza_formulario();
    QDir().mkpath(out);
    // Files are numbered from 1, so index 2 saves tab3.png; processEvents lets the new tab paint
    // before grab.
    for (int i = 0; i < window.TabStrip1->count(); ++i) {
        window.TabStrip1->setCurrentIndex(i);
        QApplication::processEvents();
        window.grab().save(QStringLiteral("%1/tab%2.png").arg(out).arg(i + 1));
    }
    // Forms whose add or edit mode looks otherwise: the workers' company lists locked, the
    // machinery's date picker in place of its box.
    const struct
    {
        // Zero-based tab index, so 1 is the tab saved as tab2 above.
        int tab;
        const char *boton;
        const char *fichero;
    } modos[] = {{1, "btnanyadirP", "tab2-anyadir"}, {4, "btneditarM", "tab5-editar"}};
    for (const auto &m : modos) {
        window.TabStrip1->setCurrentIndex(m.tab);
        // Buttons are looked up by object name; if one is not found, that screenshot is skipped
        // without an error.
        if (auto *boton = window.findChild<QAbstractButton *>(QLatin1String(m.boton))) {
            boton->click();
            QApplication::processEvents();
            window.grab().save(QStringLiteral("%1/%2.png").arg(out, QLatin1String(m.fichero)));
        }
    }
    // The catalogue picker is a separate window on the copy's catalogue database, with an empty
    // second argument, shown and painted before it is saved.
    frm_relacion_documentos_existentes picker(ProgramFolder(dir.path()).catalogueDatabase(), {});
    picker.show();
    QApplication::processEvents();
    picker.grab().save(QStringLiteral("%1/catalogo.png").arg(out));
    return 0;
}
