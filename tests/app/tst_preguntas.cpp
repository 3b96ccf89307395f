#include "app/frm_aplicacion.h"
#include "companies/PanelEmpresas.h"
#include "platform/CajaMensaje.h"
#include "platform/DbConnection.h"
#include "platform/WidgetPrompter.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/TestFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QtTest>

// The real message box: which answers Escape and the window's close button give. No test waits on
// a modal loop: the boxes are opened without one, or answered from a timer.
class TestPreguntas : public QObject
{
    Q_OBJECT

private slots:
    void escapeYCierre_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<bool>("cierra");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("Sí/No: nada") << int(Prompter::Yes | Prompter::No) << false << 0;
        QTest::newRow("Sí/No/Cancelar: Cancelar")
            << int(Prompter::Yes | Prompter::No | Prompter::Cancel) << true << int(Prompter::Cancel);
        QTest::newRow("Aceptar/Cancelar: Cancelar")
            << int(Prompter::Ok | Prompter::Cancel) << true << int(Prompter::Cancel);
        QTest::newRow("Aceptar: Aceptar") << int(Prompter::Ok) << true << int(Prompter::Ok);
    }

    void escapeYCierre()
    {
        QFETCH(int, botones);
        QFETCH(bool, cierra);
        QFETCH(int, respuesta);
        for (const bool conEscape : {true, false}) {
            CajaMensaje caja(botones);
            caja.setText(QStringLiteral("¿Desea guardar los cambios?"));
            QSignalSpy terminada(&caja, &QDialog::finished);
            caja.open();
            QVERIFY(QTest::qWaitForWindowExposed(&caja, EsperaVentana::ms));
            if (conEscape)
                QTest::keyClick(&caja, Qt::Key_Escape);
            else
                caja.close();
            QCOMPARE(caja.isVisible(), !cierra);
            QCOMPARE(terminada.count(), cierra ? 1 : 0);
            if (cierra)
                QCOMPARE(caja.respuesta(terminada.at(0).at(0).toInt()), respuesta);
            caja.hide();
        }
    }

    // A path or a name that looks like markup is shown as it is written: never as a heading, and
    // an <img> naming a device is not read (it would read for ever).
    void textoComoTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("encabezado") << QStringLiteral("No se puede abrir /tmp/<h1>x</h1>.oto");
        QTest::newRow("imagen de un dispositivo") << QStringLiteral("Empresa <img src=\"/dev/zero\">");
        QTest::newRow("negrita y entidad") << QStringLiteral("<b>Andamios</b> &amp; Cía");
    }

    void textoComoTexto()
    {
        QFETCH(QString, texto);
        WidgetPrompter prompter;
        Prompter *anterior = Prompter::install(&prompter);
        Qt::TextFormat formato = Qt::AutoText;
        QString mostrado;
        QTimer::singleShot(0, this, [&] {
            auto *caja = qobject_cast<CajaMensaje *>(QApplication::activeModalWidget());
            if (!caja)
                return;
            formato = caja->textFormat();
            for (QLabel *etiqueta : caja->findChildren<QLabel *>())
                if (etiqueta->objectName() == QLatin1String("qt_msgbox_label")) {
                    QCOMPARE(etiqueta->textFormat(), Qt::PlainText);
                    mostrado = etiqueta->text();
                }
            caja->accept();
        });
        Prompter::current().message(Prompter::Information, QString(), texto, Prompter::Ok);
        Prompter::install(anterior);
        QCOMPARE(formato, Qt::PlainText);
        QCOMPARE(mostrado, texto);
    }

    void ventanaLiberadaConLaCajaDelante_data()
    {
        QTest::addColumn<bool>("dialogoDeFicheros");
        QTest::newRow("mensaje") << false;
        QTest::newRow("diálogo de ficheros") << true;
    }

    // The window a box or a file dialog stands over is freed while it is up (a screen reader's
    // "Salir" reaches the window past the box): the box goes with it, unanswered, and the
    // program goes on.
    void ventanaLiberadaConLaCajaDelante()
    {
        QFETCH(bool, dialogoDeFicheros);
        WidgetPrompter prompter;
        Prompter *anterior = Prompter::install(&prompter);
        QPointer<QWidget> ventana = new QWidget;
        ventana->show();
        QApplication::setActiveWindow(ventana);
        QVERIFY(QTest::qWaitForWindowActive(ventana));
        QPointer<QWidget> delante;
        QTimer::singleShot(0, this, [&] {
            delante = QApplication::activeModalWidget();
            if (delante && delante->parentWidget() == ventana)
                delete ventana.data();
        });
        int respuesta = -1;
        QString fichero = QStringLiteral("sin tocar");
        if (dialogoDeFicheros)
            fichero = Prompter::current().fileName(FileDialogRequest());
        else
            respuesta = Prompter::current().message(Prompter::Question, QString(),
                QStringLiteral("¿Desea guardar los cambios?"),
                Prompter::Yes | Prompter::No | Prompter::Cancel);
        Prompter::install(anterior);
        QVERIFY(!ventana);
        QVERIFY(!delante);
        if (dialogoDeFicheros)
            QCOMPARE(fichero, QString());
        else
            QCOMPARE(respuesta, int(Prompter::Cancel));
    }

    // "Nuevo" with unsaved changes, then Escape and the close button on "Guardar cambios": the
    // question stays until Sí or No is pressed, and the project is not thrown away meanwhile.
    void escapeNoDescartaElProyecto()
    {
        TestFolder carpeta;
        WidgetPrompter prompter;
        Prompter *anterior = Prompter::install(&prompter);
        auto *ventana = new frm_aplicacion(carpeta.folder());
        ventana->setProcessSource([] { return QList<DatosProceso>(); });
        QVERIFY(ventana->Form_Load());
        {
            DbConnection db(carpeta.folder().workingDatabase());
            QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('A1', 'Andamios')")));
        }
        ventana->actualiza_formulario();
        ventana->Proyecto()->modificar();

        bool siguioTrasEscape = false;
        bool siguioTrasCierre = false;
        QString titulo;
        int empresasMientras = -1;
        QTimer::singleShot(0, this, [&] {
            QPointer<CajaMensaje> caja = qobject_cast<CajaMensaje *>(QApplication::activeModalWidget());
            if (!caja)
                return;
            titulo = caja->windowTitle();
            QTest::keyClick(caja, Qt::Key_Escape);
            siguioTrasEscape = caja && caja->isVisible();
            caja->close();
            siguioTrasCierre = caja && caja->isVisible();
            empresasMientras = ventana->findChild<PanelEmpresas *>()->numeroRegistros();
            for (QAbstractButton *b : caja->buttons())
                if (b->text() == QStringLiteral("No"))
                    b->click();
        });
        ventana->findChild<QAction *>(QStringLiteral("Toolbar1_Nuevo"))->trigger();
        QCOMPARE(titulo, QStringLiteral("Guardar cambios"));
        QVERIFY(siguioTrasEscape);
        QVERIFY(siguioTrasCierre);
        QCOMPARE(empresasMientras, 1);
        // "No" was pressed: only then is the project replaced by a new one.
        QCOMPARE(ventana->findChild<PanelEmpresas *>()->numeroRegistros(), 0);

        Prompter::install(anterior);
        ventana->Proyecto()->modificar();
        delete ventana;
    }
};

QTEST_MAIN(TestPreguntas)
#include "tst_preguntas.moc"
