/*
 * Checks which folder each of the editor's file dialogs starts in, and that an export remembers
 * where the last one went. Each case builds a CasaTemporal home folder and an EditorFixture whose
 * prompter records every file dialog with its starting folder. It then triggers menu items by
 * object name and compares the recorded folders. carpetaInicial gets one dialog per row and
 * expects the project's folder, the Documents folder or the home folder itself.
 * exportarEmpiezaDondeFueLaUltima runs two exports in a row and checks both dialogs, through a
 * failed export and through the window's module being unloaded in between.
 */
#include "EditorFixture.h"

#include "platform/tx/TxDocument.h"
#include "tests/support/CasaTemporal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The three starting situations: a project that has a file, a new project whose home has a
// Documents folder, and a new project whose home lacks one.
enum Situacion { ProyectoGuardado, NuevoConDocumentos, NuevoSinDocumentos };

} // namespace

// Where the editor's file dialogs start: the user's folders, never the program folder, which is
// not the user's and which an installed program may not even write.
class TestEditorCarpetas : public QObject
{
    Q_OBJECT
private slots:
    void carpetaInicial_data();
    void carpetaInicial();
    void exportarEmpiezaDondeFueLaUltima_data();
    void exportarEmpiezaDondeFueLaUltima();
};

void TestEditorCarpetas::carpetaInicial_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("situacion");
    const std::pair<const char *, const char *> dialogos[]
        = {{"Importar", "mnuImportar"}, {"Exportar", "mnuExportar"}, {"Guardar como", "mnuGuardarComo"},
            {"Insertar texto", "mnuInsertarTexto"}, {"Insertar imagen", "mnuInsertarImagen"},
            {"Exportar PDF", "mnuExportarPDF"}};
    // Each of the six dialogs gives three rows, eighteen in all, named after the dialog and the
    // situation.
    for (const auto &[nombre, item] : dialogos) {
        QTest::addRow("%s, saved project", nombre) << item << int(ProyectoGuardado);
        QTest::addRow("%s, new project", nombre) << item << int(NuevoConDocumentos);
        QTest::addRow("%s, new project, no Documents folder", nombre) << item << int(NuevoSinDocumentos);
    }
}

void TestEditorCarpetas::carpetaInicial()
{
    QFETCH(QString, item);
    QFETCH(int, situacion);
    const CasaTemporal casa(situacion != NuevoSinDocumentos);
    const QTemporaryDir obra;
    EditorFixture f;
    // A new project starts in Documents when the home has one and in the home folder otherwise; a
    // saved project overrides both just below.
    QString esperada = situacion == NuevoConDocumentos ? casa.documentos() : casa.path();
    if (situacion == ProyectoGuardado) {
        // Only the project's path is set and no file is written there; that alone makes the dialog
        // expected to start in the folder holding it.
        f.proyecto->fichero = obra.filePath(QStringLiteral("obra.oto"));
        esperada = obra.path();
    }
    f.editor().menuItem(item)->trigger();
    QCOMPARE(f.prompter.dialogs.size(), 1);
    QCOMPARE(f.prompter.dialogs[0].folder, esperada);
}

void TestEditorCarpetas::exportarEmpiezaDondeFueLaUltima_data()
{
    QTest::addColumn<QString>("primero");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<bool>("cerrarEntre");
    QTest::addColumn<bool>("exportado");
    QTest::newRow("Exportar twice") << "mnuExportar"
                                    << "acta.rtf"
                                    << "mnuExportar" << false << true;
    QTest::newRow("Exportar PDF twice") << "mnuExportarPDF"
                                        << "acta.pdf"
                                        << "mnuExportarPDF" << false << true;
    QTest::newRow("Exportar, then Exportar PDF") << "mnuExportar"
                                                 << "acta.doc"
                                                 << "mnuExportarPDF" << false << true;
    QTest::newRow("Exportar PDF, then Exportar") << "mnuExportarPDF"
                                                 << "acta.pdf"
                                                 << "mnuExportar" << false << true;
    QTest::newRow("the window closed in between") << "mnuExportarPDF"
                                                  << "acta.pdf"
                                                  << "mnuExportarPDF" << true << true;
    // The folder "no-existe" is never created, so writing fails and exportado is false for this
    // row.
    QTest::newRow("a failed export moves nothing") << "mnuExportar"
                                                   << "no-existe/acta.rtf"
                                                   << "mnuExportar" << false << false;
}

// The folder is kept for the life of the program, never in a file: the program keeps no settings.
void TestEditorCarpetas::exportarEmpiezaDondeFueLaUltima()
{
    QFETCH(QString, primero);
    QFETCH(QString, fichero);
    QFETCH(QString, segundo);
    QFETCH(bool, cerrarEntre);
    QFETCH(bool, exportado);
    const CasaTemporal casa(true);
    const QTemporaryDir destino;
    const QString entregas = destino.filePath(QStringLiteral("entregas"));
    QVERIFY(QDir().mkpath(entregas));
    // For the failing row this is entregas + "/no-existe/acta.rtf", a path inside a folder that
    // does not exist.
    const QString ruta = entregas + QLatin1Char('/') + fichero;
    EditorFixture f;
    f.doc()->setSelText(QStringLiteral("Acta de la reunión de coordinación"));
    f.prompter.chooseFile(ruta);
    f.editor().menuItem(primero)->trigger();
    QCOMPARE(QFile::exists(ruta), exportado);
    if (cerrarEntre) {
        // Closing may ask whether to keep the changed document: no.
        f.prompter.answer(Prompter::No);
        f.modulo->descargar();
    }
    // Only the list of messages is emptied; the list of file dialogs keeps the first export's
    // record, which the index checks below rely on.
    f.prompter.shown.clear();
    f.editor().menuItem(segundo)->trigger();
    QCOMPARE(f.prompter.dialogs.size(), 2);
    // The first export's dialog starts in Documents, since the fixture's project has no file.
    QCOMPARE(f.prompter.dialogs[0].folder, casa.documentos());
    // The second dialog starts where the first file was written only when it was written; with
    // cerrarEntre the window's module is unloaded in between and the folder is still expected.
    QCOMPARE(f.prompter.dialogs[1].folder, exportado ? entregas : casa.documentos());
}

QTEST_MAIN(TestEditorCarpetas)
#include "tst_editorcarpetas.moc"
