// Work the window runs on other threads (reading a file, counting its pages, drawing the PDF's
// pages) may fail, a bad_alloc in a long document: the window says what failed and goes on, with
// the document as it was.
#include "EditorFixture.h"
#include "RelacionLarga.h"

#include "platform/WorkAside.h"
#include "platform/tx/TxDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QtTest>

namespace {

const QString Titulo = QStringLiteral("RELACION DE TRABAJADORES");

} // namespace

class TestEditorAparte : public QObject
{
    Q_OBJECT
private slots:
    void aFailureAsideIsToldAndTheWindowGoesOn_data();
    void aFailureAsideIsToldAndTheWindowGoesOn();
};

void TestEditorAparte::aFailureAsideIsToldAndTheWindowGoesOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("la lectura del fichero")
        << int(WorkAside::FileRead) << QStringLiteral("Astrevia")
        << QStringLiteral("No hay memoria suficiente para leer el documento.");
    QTest::newRow("el recuento de páginas")
        << int(WorkAside::PageCount) << QStringLiteral("Gestión de errores")
        << QStringLiteral("No hay memoria suficiente para contar las páginas del documento.");
    QTest::newRow("las páginas del PDF")
        << int(WorkAside::PdfPages) << QStringLiteral("Gestión de Exportación")
        << QStringLiteral("No hay memoria suficiente para generar el PDF.");
}

void TestEditorAparte::aFailureAsideIsToldAndTheWindowGoesOn()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    if (kind == WorkAside::PdfPages && QThread::idealThreadCount() < 2)
        QSKIP("one core: the PDF's pages are drawn on the window's thread");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relacion.rtf"));
    QVERIFY(escribir(path, relacionLarga(4000)));
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    w.show();
    f.doc()->setSelText(QStringLiteral("Documento anterior"));
    const QString anterior = f.doc()->part(TxDocument::Body)->toPlainText();

    if (kind != WorkAside::PdfPages)
        WorkAside::failNext(WorkAside::Kind(kind));
    w.FileOpenProc(path);
    const QString abierto = f.doc()->part(TxDocument::Body)->toPlainText();
    QString pdf;
    if (kind == WorkAside::PdfPages) {
        QVERIFY(abierto.startsWith(Titulo));
        QVERIFY(f.prompter.shown.isEmpty());
        pdf = dir.filePath(QStringLiteral("relacion.pdf"));
        f.prompter.chooseFile(pdf);
        WorkAside::failNext(WorkAside::PdfPages);
        w.menuItem(QStringLiteral("mnuExportarPDF"))->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!f.prompter.shown.isEmpty(), 60000);
    QCOMPARE(f.prompter.shown.size(), 1);
    QCOMPARE(f.prompter.shown.first().title, title);
    QCOMPARE(f.prompter.shown.first().text, text);
    // The document is the one the window had before the failed work: the one it had before
    // opening the file, or the file opened.
    QCOMPARE(
        f.doc()->part(TxDocument::Body)->toPlainText(), kind == WorkAside::FileRead ? anterior : abierto);
    if (kind != WorkAside::FileRead)
        QVERIFY(abierto.startsWith(Titulo));
    if (!pdf.isEmpty())
        QVERIFY(!QFile::exists(pdf));
    // And the window goes on: a PDF of the document is written.
    const QString despues = dir.filePath(QStringLiteral("despues.pdf"));
    f.prompter.chooseFile(despues);
    w.menuItem(QStringLiteral("mnuExportarPDF"))->trigger();
    QCOMPARE(f.prompter.shown.size(), 1);
    QVERIFY(paginasPdf(despues) > 0);
}

QTEST_MAIN(TestEditorAparte)
#include "tst_editoraparte.moc"
