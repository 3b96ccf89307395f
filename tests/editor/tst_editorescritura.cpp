#include "EditorFixture.h"

#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "tests/support/DiscoLleno.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Hoja = QStringLiteral("docs/E- Reunión de coordinación de actividades empresariales.txm");
const QByteArray Anterior = "El archivo bueno que ya tenía este nombre\n";

// Runs a command of the window that writes `path`, as the user gives it: "Exportar" and
// "Exportar PDF" choose the file in their dialog, "Imprimir..." prints to a PDF file, and closing
// answers "Sí" to "Guardar cambios" and exports. True when the window is still open.
bool escribirCon(EditorFixture &f, frmTXEditorDoc &w, const QString &command, const QString &path)
{
    PrintScript print;
    print.output = path;
    if (command == QLatin1String("cerrar")) {
        f.prompter.answer(Prompter::Yes);
        f.prompter.chooseFile(path);
        w.close();
        return w.isVisible();
    }
    if (command != QLatin1String("mnuImprimir"))
        f.prompter.chooseFile(path);
    w.menuItem(command)->trigger();
    return w.isVisible();
}

} // namespace

// A document is never left cut on disk in place of a good file: every write reaches the file
// whole before it takes the old one's place, and one that does not says so. And a file reached
// through a symbolic link is written where the link leads, the link kept.
class TestEditorEscritura : public QObject
{
    Q_OBJECT
private slots:
    void discoLlenoAlFinal_data();
    void discoLlenoAlFinal();
    void escrituraPorUnEnlace_data();
    void escrituraPorUnEnlace();
};

void TestEditorEscritura::discoLlenoAlFinal_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message"); // %1: the file's path
    QTest::addColumn<Prompter::Icon>("icon");
    QTest::addColumn<QString>("title");
    const QString noSePuede = QStringLiteral("No se puede escribir el archivo \"%1\".");
    const QString astrevia = QStringLiteral("Astrevia");
    QTest::newRow("Exportar, RTF") << "mnuExportar"
                                   << "acta.rtf" << noSePuede << Prompter::NoIcon << astrevia;
    QTest::newRow("Exportar, Word") << "mnuExportar"
                                    << "acta.doc" << noSePuede << Prompter::NoIcon << astrevia;
    QTest::newRow("Exportar, own format") << "mnuExportar"
                                          << "acta.txm" << noSePuede << Prompter::NoIcon << astrevia;
    QTest::newRow("Sí to the close question") << "cerrar"
                                              << "acta.rtf" << noSePuede << Prompter::NoIcon << astrevia;
    QTest::newRow("Exportar PDF") << "mnuExportarPDF"
                                  << "acta.pdf" << QStringLiteral("No se ha podido exportar el documento")
                                  << Prompter::Exclamation << QStringLiteral("Gestión de Exportación");
    QTest::newRow("Imprimir to a PDF file")
        << "mnuImprimir"
        << "acta.pdf" << QStringLiteral("No se ha podido imprimir el documento") << Prompter::Critical
        << QStringLiteral("Gestión de errores");
}

// The disk fills while the last bytes of the document are written: the command says the file
// could not be written, the good file that had the name is left whole, nothing else is left
// behind, and a window being closed stays open with the user's changes.
void TestEditorEscritura::discoLlenoAlFinal()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(Prompter::Icon, icon);
    QFETCH(QString, title);
    QTemporaryDir dir;
    const QString medida = dir.filePath(QStringLiteral("medida.") + QFileInfo(file).suffix());
    const QString path = dir.filePath(file);
    EditorFixture f;
    qint64 tamanyo = 0;
    bool abierta = false;
    QString escrito;
    QString queda;
    QList<ScriptedPrompter::Shown> vistos;
    bool sigueModificado = false;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        w.Tx->view()->setFocus();
        QTest::keyClicks(w.Tx->view(), QStringLiteral("Obra: Calle Mayor 1 "));
        // The same document written where there is room: how long the file is.
        escribirCon(
            f, w, command == QLatin1String("cerrar") ? QStringLiteral("mnuExportar") : command, medida);
        tamanyo = QFileInfo(medida).size();
        QVERIFY(escribir(path, Anterior));
        // An export keeps the document: what is typed after it is a change again.
        QTest::keyClicks(w.Tx->view(), QStringLiteral("Fin "));
        escrito = w.doc()->text();
        f.prompter.clear();
        {
            // Room for all but its last byte.
            DiscoLleno lleno(tamanyo - 1);
            QVERIFY(lleno.puesto());
            abierta = escribirCon(f, w, command, path);
        }
        vistos = f.prompter.shown;
        queda = w.doc()->text();
        sigueModificado = w.documentoModificado();
        f.prompter.answer(Prompter::No);
        w.close();
    });
    f.modulo->abrirHoja(f.folder.file(Hoja), false);
    frmTXEditorDoc::setModalRunner({});

    QVERIFY2(tamanyo > 4096, qPrintable(QString::number(tamanyo)));
    QStringList esperados {message.contains(QLatin1String("%1")) ? message.arg(path) : message};
    if (command == QLatin1String("cerrar"))
        esperados.prepend(QStringLiteral("El documento ha sido modificado. ¿Desea guardar los cambios?"));
    QStringList textos;
    for (const ScriptedPrompter::Shown &s : vistos)
        textos << s.text;
    QCOMPARE(textos, esperados);
    QCOMPARE(vistos.last().icon, icon);
    QCOMPARE(vistos.last().title, title);
    QCOMPARE(leer(path), Anterior);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList {QFileInfo(path).fileName(), QFileInfo(medida).fileName()}));
    // Nothing typed is lost: the changes are still there and still count as unsaved.
    QCOMPARE(queda, escrito);
    QVERIFY(sigueModificado);
    QCOMPARE(abierta, true);
}

void TestEditorEscritura::escrituraPorUnEnlace_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("links"); // links in the chain before the file
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("Exportar, RTF, a link") << "mnuExportar"
                                           << "acta.rtf" << 1 << true;
    QTest::newRow("Exportar, RTF, a link to a link") << "mnuExportar"
                                                     << "acta.rtf" << 2 << true;
    QTest::newRow("Exportar, RTF, a link to no file yet") << "mnuExportar"
                                                          << "acta.rtf" << 1 << false;
    QTest::newRow("Exportar, own format, a link") << "mnuExportar"
                                                  << "acta.txm" << 1 << true;
    QTest::newRow("Exportar PDF, a link") << "mnuExportarPDF"
                                          << "acta.pdf" << 1 << true;
    QTest::newRow("Imprimir to a PDF file, a link") << "mnuImprimir"
                                                    << "acta.pdf" << 1 << true;
}

// A name that is a symbolic link to a shared copy (in another folder): the document is written in
// the file the link names, and the link stays a link.
void TestEditorEscritura::escrituraPorUnEnlace()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(int, links);
    QFETCH(bool, fileExists);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("compartida")));
    const QString destino = dir.filePath(QStringLiteral("compartida/") + file);
    if (fileExists)
        QVERIFY(escribir(destino, Anterior));
    QString enlace = destino;
    for (int i = 0; i < links; ++i) {
        const QString siguiente = dir.filePath(QStringLiteral("enlace%1-").arg(i) + file);
        // Relative, as a synced folder's links usually are.
        QVERIFY(QFile::link(QDir(dir.path()).relativeFilePath(enlace), siguiente));
        enlace = siguiente;
    }
    EditorFixture f;
    QStringList mensajes {QStringLiteral("sin escribir")};
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        QTest::keyClicks(w.Tx->view(), QStringLiteral("Obra: Calle Mayor 1 "));
        escribirCon(f, w, command, enlace);
        mensajes = f.prompter.texts();
        f.prompter.answer(Prompter::No);
        w.close();
    });
    f.modulo->abrirHoja(f.folder.file(Hoja), false);
    frmTXEditorDoc::setModalRunner({});

    QCOMPARE(mensajes, QStringList());
    QVERIFY(QFileInfo(enlace).isSymLink());
    QCOMPARE(QFileInfo(enlace).canonicalFilePath(), QFileInfo(destino).canonicalFilePath());
    const QByteArray escrito = leer(destino);
    QVERIFY(escrito != Anterior);
    if (file.endsWith(QLatin1String(".pdf")))
        QVERIFY(escrito.startsWith("%PDF"));
    else
        QVERIFY2(escrito.contains("Calle Mayor 1"), escrito.left(200).constData());
}

QTEST_MAIN(TestEditorEscritura)
#include "tst_editorescritura.moc"
