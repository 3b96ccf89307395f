/*
 * Runs the program's real file dialog through WidgetPrompter::fileName and plays the user's part
 * from a zero-delay timer that fires once the dialog is the active modal widget. That timer types
 * the row's text into the name field, clicks the accept button, and records whether the dialog
 * stayed open. A ScriptedPrompter living in the test records the program's own messages and
 * supplies the scripted answer to an overwrite question. A second timer closes any Qt message box,
 * so the run cannot hang. Each row runs in a fresh temporary folder seeded with decoy files.
 */
#include "platform/IdiomaEspanol.h"
#include "platform/Prompter.h"
#include "platform/WidgetPrompter.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The program's real file dialog, a name typed in it and its button pressed, as the user does.
class TestDialogoFicheros : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every data row, so whatever IdiomaEspanol::instalar sets up holds for all
    // the expected texts below.
    void initTestCase() { IdiomaEspanol::instalar(); }
    void nombreEscrito_data();
    void nombreEscrito();
};

void TestDialogoFicheros::nombreEscrito_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists"); // a file of the name the typed text should give is there
    QTest::addColumn<int>("answer"); // to a question the dialog asks, if any
    QTest::addColumn<QString>("chosen"); // in the dialog's folder; empty: none, the dialog stays
    QTest::addColumn<QStringList>("messages");
    // %1 takes the bare file name, not the folder path, as every row that uses it shows.
    const QString reemplazar = QStringLiteral("El fichero %1 ya existe.\n¿Desea reemplazarlo?");
    QTest::newRow("Guardar: quotes inside the name")
        << true << "informe \"final\".rtf" << false << 0 << "informe \"final\".rtf" << QStringList();
    // The typed text has no ending, so the request's defaultSuffix "doc" is appended to give
    // informe "final".doc, while the decoy final.doc is what Qt would have picked.
    QTest::newRow("Guardar: quotes, no ending: the dialog's own added")
        << true << "informe \"final\"" << false << 0 << "informe \"final\".doc" << QStringList();
    QTest::newRow("Guardar: quoted as a list of names")
        << true << "\"acta\" \"anexo\".rtf" << false << 0 << "\"acta\" \"anexo\".rtf" << QStringList();
    // This is the only row where the quotes are dropped: a name wholly between one pair of quotes
    // stands for that name.
    QTest::newRow("Guardar: one name between quotes")
        << true << "\"acta anexa.rtf\"" << false << 0 << "acta anexa.rtf" << QStringList();
    QTest::newRow("Guardar: a name without quotes")
        << true << "acta.rtf" << false << 0 << "acta.rtf" << QStringList();
    QTest::newRow("Guardar: quotes, the file is there, Sí replaces it")
        << true << "informe \"final\".rtf" << true << int(Prompter::Yes) << "informe \"final\".rtf"
        << QStringList {reemplazar.arg(QStringLiteral("informe \"final\".rtf"))};
    QTest::newRow("Guardar: quotes, the file is there, No keeps the dialog")
        << true << "informe \"final\".rtf" << true << int(Prompter::No) << QString()
        << QStringList {reemplazar.arg(QStringLiteral("informe \"final\".rtf"))};
    QTest::newRow("Abrir: quotes, the file is there")
        << false << "acta \"1\".txm" << true << 0 << "acta \"1\".txm" << QStringList();
    // The message begins with the bare typed name, quotes kept, followed by two fixed lines.
    QTest::newRow("Abrir: quotes, no such file")
        << false << "acta \"2\".txm" << false << 0 << QString()
        << QStringList {QStringLiteral(
               "acta \"2\".txm\nFichero no encontrado.\nVerifique que el nombre del fichero es correcto.")};
}

// The text typed is one file name, in the dialog's folder, whatever quotes it holds: Qt's own
// dialog would read quotes as a list of names and answer another file.
void TestDialogoFicheros::nombreEscrito()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(QStringList, messages);
    QTemporaryDir dir;
    // Files whose names Qt would read out of the typed text.
    for (const char *other : {"final.doc", "final", "acta.doc", "anexo.rtf", "1", "2"}) {
        QFile f(dir.filePath(QLatin1String(other)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    if (exists) {
        // When chosen is empty (the No row), the typed text is used, so there is still a file for
        // the dialog to offer to replace.
        QFile f(dir.filePath(chosen.isEmpty() ? typed : chosen));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    const int files = int(QDir(dir.path()).entryList(QDir::Files).size());
    ScriptedPrompter scripted;
    // An answer of 0 means no question is expected, so nothing is queued.
    if (answer)
        scripted.answer(answer);
    FileDialogRequest request;
    request.kind = save ? FileDialogRequest::Save : FileDialogRequest::Open;
    request.title = save ? QStringLiteral("Exportar") : QStringLiteral("Open");
    request.filter = QStringLiteral("Todos los archivos (*)");
    request.folder = dir.path();
    request.defaultSuffix = save ? QStringLiteral("doc") : QString();

    // These three are captured by reference in the timer lambdas and are only read after fileName
    // has returned.
    bool shown = false;
    bool stays = false;
    QStringList boxesOfQt;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), files);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(edit, typed);
        // Picks the button by its AcceptRole rather than by its text, so the same code finds Save
        // or Open.
        QAbstractButton *accept = nullptr;
        for (QAbstractButton *b : dialog->findChild<QDialogButtonBox *>()->buttons())
            if (dialog->findChild<QDialogButtonBox *>()->buttonRole(b) == QDialogButtonBox::AcceptRole)
                accept = b;
        // A box of Qt's own, not the program's, would wait here for ever: it is recorded and closed.
        QTimer::singleShot(0, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxesOfQt << box->text();
                box->reject();
            }
        });
        // The inner timer is queued just before the click, so it fires inside any modal box the
        // click opens.
        QTest::mouseClick(accept, Qt::LeftButton);
        // A dialog still visible after the click refused or held the name; rejecting it lets
        // fileName return.
        stays = dialog->isVisible();
        if (stays)
            dialog->reject();
    });
    WidgetPrompter real;
    const QString path = real.fileName(request);

    QVERIFY(shown);
    // An empty chosen expects an empty path; otherwise the name is joined to the dialog's folder.
    QCOMPARE(path, chosen.isEmpty() ? QString() : QDir(dir.path()).filePath(chosen));
    QCOMPARE(stays, chosen.isEmpty());
    QCOMPARE(boxesOfQt, QStringList());
    QCOMPARE(scripted.texts(), messages);
    // Every message the program showed must be an exclamation carrying the request's title.
    for (const ScriptedPrompter::Shown &s : scripted.shown) {
        QCOMPARE(s.icon, Prompter::Exclamation);
        QCOMPARE(s.title, request.title);
    }
}

QTEST_MAIN(TestDialogoFicheros)
#include "tst_dialogoficheros.moc"
