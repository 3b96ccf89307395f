/*
 * Tests the shared identifier helpers with data-driven Qt Test rows. `separar` checks that
 * `separar_identificador` splits a string into its first n characters and the rest.
 * `identificador` chains the helpers in the order a register uses them: `rechazo` against other
 * kinds' prefixes, then `identificadorGuardado` and `identificadorMostrado`. A refused row stops
 * once its message matches, so its guardado and mostrado columns are never compared.
 */
#include "registers/IdentificadorElemento.h"

#include <QtTest>

using namespace IdentificadorElemento;

// The identifier rules every register keyed by element identifiers shares; each register's own
// wording and order of refusals are tested with its tab.
class TstIdentificadorElemento : public QObject
{
    Q_OBJECT

private slots:
    void separar_data();
    void separar();
    void identificador_data();
    void identificador();
};

void TstIdentificadorElemento::separar_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("cabeza");
    QTest::addColumn<QString>("resto");
    // "abc" with n 2 splits into "ab" and "c"; the next rows cover strings shorter than or exactly
    // n long, and accented letters count as one character each.
    QTest::newRow("abc") << "abc" << 2 << "ab"
                         << "c";
    QTest::newRow("un carácter") << "d" << 2 << "d"
                                 << "";
    QTest::newRow("vacío") << "" << 2 << ""
                           << "";
    QTest::newRow("justo dos") << "mq" << 2 << "mq"
                               << "";
    QTest::newRow("ñ y acentos") << QStringLiteral("ñáé") << 2 << QStringLiteral("ñá") << QStringLiteral("é");
    // A negative n must give an empty head and an empty rest, not the whole string.
    QTest::newRow("n negativo") << "abc" << -1 << ""
                                << "";
}

void TstIdentificadorElemento::separar()
{
    QFETCH(QString, s);
    QFETCH(int, n);
    const auto [cabeza, resto] = separar_identificador(s, n);
    QTEST(cabeza, "cabeza");
    QTEST(resto, "resto");
}

// Refusal by exact prefix (own kind never refused, other case never refused), the stored
// identifier and what the entry box shows of it.
void TstIdentificadorElemento::identificador_data()
{
    QTest::addColumn<QString>("propio");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("rechazo");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    // The single %1 takes the wording of the kind whose prefix was typed, as each refusal row
    // below fills it.
    const QString base = QStringLiteral(
        "Atención la identificación tiene el formato de %1 teclee un identificador distinto para el destino");
    QTest::newRow("do12") << "do"
                          << "12"
                          << ""
                          << "do12"
                          << "12";
    // Typed text that already starts with the register's own prefix is stored unchanged ("do12")
    // rather than prefixed twice.
    QTest::newRow("ya con prefijo") << "do"
                                    << "do12"
                                    << ""
                                    << "do12"
                                    << "12";
    // Prefix matching is case-sensitive: "DO12" is not the own prefix, so "do" goes in front,
    // giving "doDO12".
    QTest::newRow("prefijo propio en mayúsculas") << "do"
                                                  << "DO12"
                                                  << ""
                                                  << "doDO12"
                                                  << "DO12";
    QTest::newRow("ajeno en mayúsculas") << "do"
                                         << "MQ1"
                                         << ""
                                         << "doMQ1"
                                         << "MQ1";
    // Empty input is not refused; it stores the bare prefix "do" and the box shows nothing.
    QTest::newRow("vacío") << "do"
                           << ""
                           << ""
                           << "do"
                           << "";
    QTest::newRow("mq ajeno") << "do"
                              << "mq1" << base.arg(QStringLiteral("una máquina")) << ""
                              << "";
    QTest::newRow("ei ajeno") << "do"
                              << "ei" << base.arg(QStringLiteral("una extinción de incendios")) << ""
                              << "";
    QTest::newRow("do ajeno para mq") << "mq"
                                      << "do1" << base.arg(QStringLiteral("un documento")) << ""
                                      << "";
    QTest::newRow("ma ajeno para mq") << "mq"
                                      << "ma7" << base.arg(QStringLiteral("un medio auxiliar")) << ""
                                      << "";
    // Own kind "mq" stores "mqmq1" unchanged and shows "mq1", so display strips only one leading
    // prefix.
    QTest::newRow("mq propio") << "mq"
                               << "mqmq1"
                               << ""
                               << "mqmq1"
                               << "mq1";
}

void TstIdentificadorElemento::identificador()
{
    QFETCH(QString, propio);
    QFETCH(QString, tecleado);
    QFETCH(QString, rechazo);
    const auto mensaje
        = IdentificadorElemento::rechazo(tecleado, prefijosAjenos(propio, QStringLiteral("el destino")));
    // value_or turns "no refusal" into an empty string, matching the empty rechazo of accepted
    // rows.
    QCOMPARE(mensaje.value_or(QString()), rechazo);
    // Refused text is never stored, so the stored and shown values are only checked for accepted
    // rows.
    if (mensaje)
        return;
    const QString guardado = identificadorGuardado(tecleado, propio);
    QTEST(guardado, "guardado");
    QTEST(identificadorMostrado(guardado), "mostrado");
}

QTEST_GUILESS_MAIN(TstIdentificadorElemento)
#include "tst_identificadorelemento.moc"
