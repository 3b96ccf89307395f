/*
 * Checks that, once IdiomaEspanol::instalar() has run, the texts the user reads are Spanish even
 * though the tests run under the C locale. It covers the file dialog built by
 * IdiomaEspanol::dialogoFicheros, the text textoErrorSistema gives for an errno value, and the
 * reason FileCopy::replace reports when the target is a folder. initTestCase installs the language
 * once, before any test function, and every check depends on that call.
 */
#include "platform/ErroresSistema.h"
#include "platform/FileCopy.h"
#include "platform/IdiomaEspanol.h"
#include "platform/Prompter.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <cerrno>

// Qt's own texts and formats, and the reasons of file errors, in Spanish whatever the machine's
// language (the tests run under the C locale).
class TestEspanol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { IdiomaEspanol::instalar(); }

    // The project file dialog: "Carpeta" for a folder, the date in the Spanish short format.
    void dialogoDeFicheros()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("obras")));
        // A fixed modification time lets the date column be compared against an exact string.
        const QDateTime cuando(QDate(2026, 12, 25), QTime(13, 5));
        {
            QFile f(dir.filePath(QStringLiteral("obra.oto")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            // The file is reopened after writing to set its modification time. The scope closes it
            // before the dialog lists the folder.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(cuando, QFileDevice::FileModificationTime));
        }
        FileDialogRequest request;
        request.title = QStringLiteral("Seleccione archivo para abrir");
        request.filter = QStringLiteral("Archivos de intercambio de datos (*.oto)");
        request.folder = dir.path();
        const auto dialogo = IdiomaEspanol::dialogoFicheros(request, nullptr);
        // Detail mode makes the tree view named treeView show the type and date columns.
        dialogo->setViewMode(QFileDialog::Detail);
        dialogo->show();
        auto *lista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(lista);
        const QAbstractItemModel *modelo = lista->model();
        // The file system model fills in asynchronously, so QTRY_COMPARE waits until both the
        // folder and the file are listed.
        QTRY_COMPARE(modelo->rowCount(lista->rootIndex()), 2);
        QMap<QString, QStringList> filas;
        for (int r = 0; r < 2; ++r) {
            QStringList columnas;
            for (int c = 0; c < 4; ++c)
                columnas << modelo->index(r, c, lista->rootIndex()).data().toString();
            // Rows are keyed by their name column, so the test does not depend on whether the
            // folder or the file comes first.
            filas.insert(columnas.first(), columnas);
        }
        QCOMPARE(filas.value(QStringLiteral("obras")).value(2), QStringLiteral("Carpeta"));
        // Short Spanish format: day/month/two-digit year, then a 24-hour time.
        QCOMPARE(filas.value(QStringLiteral("obra.oto")).value(3), QStringLiteral("25/12/26 13:05"));
        QCOMPARE(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
        QStringList botones;
        for (QAbstractButton *b : dialogo->findChild<QDialogButtonBox *>()->buttons())
            botones << b->text();
        // The ampersand marks the accelerator letter of the open button.
        QCOMPARE(botones, (QStringList {"&Abrir", "Cancelar"}));
        QCOMPARE(modelo->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Última modificación"));
        QCOMPARE(
            dialogo->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Ver en:"));
        dialogo->hide();
    }

    void errores_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        QTest::newRow("carpeta") << EISDIR << "Es una carpeta";
        QTest::newRow("permiso") << EACCES << "Permiso denegado";
        QTest::newRow("no existe") << ENOENT << "No existe el archivo o la carpeta";
        QTest::newRow("disco lleno") << ENOSPC << "No queda espacio en el dispositivo";
        // An errno with no known text falls back to a message that carries the number.
        QTest::newRow("desconocido") << 123456 << "Error del sistema número 123456";
    }

    void errores()
    {
        QFETCH(int, numero);
        QFETCH(QString, texto);
        QCOMPARE(textoErrorSistema(numero), texto);
    }

    // Saving a project over a folder: the reason the user reads is Spanish.
    void guardarSobreUnaCarpeta()
    {
        QTemporaryDir dir;
        const QString origen = dir.filePath(QStringLiteral("origen.oto"));
        QFile f(origen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("datos");
        f.close();
        const QString carpeta = dir.filePath(QStringLiteral("obra.oto"));
        // A folder takes the destination's name, so the replace has to fail on it.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("obra.oto")));
        QString error;
        QVERIFY(!FileCopy::replace(origen, carpeta, &error));
        // Only the suffix after the colon is checked; the text before it is left open.
        QVERIFY2(error.endsWith(QStringLiteral(": Es una carpeta")), qPrintable(error));
    }
};

QTEST_MAIN(TestEspanol)
#include "tst_espanol.moc"
