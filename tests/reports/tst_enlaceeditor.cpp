#include "BaseInformes.h"
#include "ComoLaVentana.h"
#include "DocumentoLeido.h"
#include "EditorConTrabajo.h"
#include "EmpresaDePrueba.h"
#include "Semillas.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "reports/ComunicacionContratista.h"
#include "reports/forms/EnlaceEditor.h"
#include "reports/mdl_Informe_Empresa.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/TrabajoPrueba.h"

#include <QtTest>

namespace {

// What the user has in front of them while the editor is shown.
struct Visto
{
    QStringList cuerpo;
    QString cabecera;
    int ancho = 0;
    int alto = 0;
    bool informe = true;
    bool hojaapaisada = true;
};

} // namespace

// The reports on the program's own editor window: loaded portrait, without the report question, the
// window's default page header kept, the report in the body on an A4 portrait page, shown
// modally; the sheet unloads the window afterwards.
class TstEnlaceEditor : public QObject
{
    Q_OBJECT

private slots:
    void fichaEnElEditor();
    void comunicacionEnElEditor();
    void comunicacionConTrabajoComoDeUnaVez();
    void trabajoEnElEditor();

private:
    static void sembrar(EditorFixture &f);
    static void sembrar(EditorFixture &f, const EmpresaDePrueba &empresa);
    static void capturar(Visto &visto);
};

void TstEnlaceEditor::sembrar(EditorFixture &f)
{
    // The sample records are seeded in a database of their own, copied over the project's.
    BaseInformes semillas;
    QVERIFY(Semillas::sembrar(semillas));
    QFile::remove(f.folder.folder().workingDatabase());
    QVERIFY(QFile::copy(semillas.path(), f.folder.folder().workingDatabase()));
}

void TstEnlaceEditor::sembrar(EditorFixture &f, const EmpresaDePrueba &empresa)
{
    BaseInformes semillas;
    QVERIFY(empresa.sembrar(semillas));
    QFile::remove(f.folder.folder().workingDatabase());
    QVERIFY(QFile::copy(semillas.path(), f.folder.folder().workingDatabase()));
}

void TstEnlaceEditor::capturar(Visto &visto)
{
    frmTXEditorDoc::setModalRunner([&visto](frmTXEditorDoc &w) {
        TxDocument *d = w.Tx->document();
        visto.cuerpo = lineasConTexto(*d->part(TxDocument::Body));
        visto.cabecera = d->part(TxDocument::Header)->toPlainText();
        visto.ancho = d->pageWidth();
        visto.alto = d->pageHeight();
        visto.informe = w.opciones().informe;
        visto.hojaapaisada = w.opciones().apaisada;
        w.close();
    });
}

void TstEnlaceEditor::fichaEnElEditor()
{
    EditorFixture f;
    sembrar(f);
    Visto visto;
    capturar(visto);
    mdl_Informe_Empresa({f.folder.folder().workingDatabase(), enlaceEditor(*f.modulo)})
        .InformeEmpresaIndividual(QStringLiteral("B12345678"));
    QCOMPARE(visto.cuerpo, Semillas::empresa());
    QVERIFY(!visto.cabecera.trimmed().isEmpty());
    QCOMPARE(visto.ancho, 11906);
    QCOMPARE(visto.alto, 16837);
    QVERIFY(!visto.informe && !visto.hojaapaisada);
    QVERIFY(!f.modulo->cargado());
    QVERIFY(f.prompter.shown.isEmpty());
}

void TstEnlaceEditor::comunicacionEnElEditor()
{
    EditorFixture f;
    sembrar(f);
    Visto visto;
    capturar(visto);
    comoLaVentana(ComunicacionContratista({f.folder.folder().workingDatabase(), enlaceEditor(*f.modulo)})
                      .InformeComunicacion(2, QStringLiteral("B12345678")));
    QCOMPARE(visto.cuerpo.first(), QStringLiteral("COMUNICACIÓN DEL CONTRATISTA/SUBCONTRATISTA"));
    QCOMPARE(visto.cuerpo.last(), QStringLiteral("Fdo. D. "));
    QVERIFY(visto.cuerpo.contains(QStringLiteral("Grúa torre")));
    QCOMPARE(visto.ancho, 11906);
    QVERIFY(!visto.informe && !visto.hojaapaisada);
    QVERIFY(!f.modulo->cargado()); // the window unloaded itself on closing
    QVERIFY(f.prompter.shown.isEmpty());
}

// On the program's editor, whose start-up writes the default page header, the job's road ends in
// the very document the editor makes writing the communication at once.
void TstEnlaceEditor::comunicacionConTrabajoComoDeUnaVez()
{
    const EmpresaDePrueba empresa {30, 3, 3, 3};
    QByteArray deUnaVez;
    {
        EditorFixture f;
        sembrar(f, empresa);
        frmTXEditorDoc::setModalRunner([&deUnaVez](frmTXEditorDoc &w) {
            deUnaVez = txm(*w.Tx->document());
            w.close();
        });
        comoLaVentana(ComunicacionContratista({f.folder.folder().workingDatabase(), enlaceEditor(*f.modulo)})
                          .InformeComunicacion(2, QStringLiteral("B1")));
    }
    QVERIFY(deUnaVez.contains("Fdo. D."));

    EditorFixture f;
    sembrar(f, empresa);
    EditorConTrabajo trabajo;
    ContextoInforme contexto {f.folder.folder().workingDatabase(), enlaceEditor(*f.modulo)};
    trabajo.instalar(contexto.editor);
    comoLaVentana(ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B1")));
    QVERIFY(trabajo.recibido);
    QVERIFY(!f.doc()->part(TxDocument::Header)->toPlainText().trimmed().isEmpty());
    QCOMPARE(txm(*f.doc()), deUnaVez);
    QVERIFY(f.prompter.shown.isEmpty());
}

// A report made as a job reaches the same window through the hooks: its document is the one shown.
void TstEnlaceEditor::trabajoEnElEditor()
{
    EditorFixture f;
    Visto visto;
    capturar(visto);
    TrabajoPrueba job(3);
    enlaceEditor(*f.modulo).mostrarMientras(job, EditorInforme::opciones());
    QCOMPARE(visto.cuerpo,
        QStringList({QStringLiteral("Párrafo 1"), QStringLiteral("Párrafo 2"), QStringLiteral("Párrafo 3")}));
    QVERIFY(!f.modulo->cargado());
    QVERIFY(f.prompter.shown.isEmpty());
}

QTEST_MAIN(TstEnlaceEditor)
#include "tst_enlaceeditor.moc"
