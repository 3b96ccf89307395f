/*
 * Table-driven test of PasosIndependientes. Each data row lists step names and how each step
 * should fail. The test method registers one lambda per step through ejecutar, then checks that
 * every lambda ran in order and that informe and hayFallos match the expected report. Rows cover
 * no steps, single and multiple failures, and failures without usable text, which expect a fixed
 * generic message. Others cover accented text and an unnamed step, whose expected line has no
 * "name: " prefix.
 */
#include "app/PasosIndependientes.h"

#include <QtTest>

#include <stdexcept>

// The steps of a reload: each runs whatever the ones before did, and the failures are told in one
// report.
class TestPasos : public QObject
{
    Q_OBJECT

private slots:
    void everyStepRunsAndTheFailuresAreReported_data()
    {
        QTest::addColumn<QStringList>("nombres");
        // Per step: "" succeeds; "@sin texto" throws what is no std::exception; "@texto vacío" a
        // std::exception with an empty text; anything else a std::exception with that text.
        QTest::addColumn<QStringList>("fallos");
        QTest::addColumn<QString>("informe");
        // Expected instead of a text when a step throws something other than a std::exception, or
        // a std::exception whose text is empty.
        const QString inesperado
            = QStringLiteral("Se ha producido un error inesperado. La operación no se ha completado.");
        QTest::newRow("no steps") << QStringList() << QStringList() << "";
        QTest::newRow("nothing fails")
            << QStringList {"Datos Empresa", "Maquinaria"} << QStringList {"", ""} << "";
        QTest::newRow("the first fails, the rest run")
            << QStringList {"Datos Empresa", "Datos Personal", "Maquinaria"}
            << QStringList {"disco lleno", "", ""} << "Datos Empresa: disco lleno";
        QTest::newRow("the last fails") << QStringList {"Datos Empresa", "Maquinaria"}
                                        << QStringList {"", "disco lleno"} << "Maquinaria: disco lleno";
        // Several failures are expected joined by a newline, in the order the steps were
        // registered.
        QTest::newRow("two fail, told in their order")
            << QStringList {"Datos Empresa", "Datos Personal", "Maquinaria"} << QStringList {"uno", "", "dos"}
            << "Datos Empresa: uno\nMaquinaria: dos";
        QTest::newRow("a failure without a text")
            << QStringList {"Maquinaria"} << QStringList {"@sin texto"} << "Maquinaria: " + inesperado;
        QTest::newRow("a text that is empty")
            << QStringList {"Maquinaria"} << QStringList {"@texto vacío"} << "Maquinaria: " + inesperado;
        QTest::newRow("a text with accents")
            << QStringList {"Documentación Aportada"} << QStringList {"sin conexión"}
            << "Documentación Aportada: sin conexión";
        QTest::newRow("a step without a name")
            << QStringList {""} << QStringList {"disco lleno"} << "disco lleno";
    }

    void everyStepRunsAndTheFailuresAreReported()
    {
        QFETCH(QStringList, nombres);
        QFETCH(QStringList, fallos);
        QFETCH(QString, informe);
        PasosIndependientes pasos;
        QStringList ejecutados;
        for (int i = 0; i < nombres.size(); ++i) {
            const QString fallo = fallos.at(i);
            // The failure mode and the name are captured by value per iteration. ejecutados is
            // captured by reference through [&], so each run is recorded in the test's list.
            pasos.ejecutar(nombres.at(i), [&, fallo, nombre = nombres.at(i)] {
                ejecutados << nombre;
                if (fallo == QStringLiteral("@sin texto"))
                    throw 42;
                if (fallo == QStringLiteral("@texto vacío"))
                    throw std::runtime_error("");
                if (!fallo.isEmpty())
                    throw std::runtime_error(fallo.toStdString());
            });
        }
        // Every step must have run, in registration order, even after an earlier one threw.
        QCOMPARE(ejecutados, nombres);
        QCOMPARE(pasos.informe(), informe);
        // hayFallos is expected to be true exactly when the expected report is non-empty.
        QCOMPARE(pasos.hayFallos(), !informe.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPasos)
#include "tst_pasos.moc"
