/*
 * Tests the equipment record layer below the panel for both variants, machinery with prefix "mq"
 * and auxiliary means with "ma". Pure helpers are checked first: identifier refusal, the stored
 * and shown identifier, state colours, date reading and writing, and check-box values.
 * EquipoRecords is then run against a BaseEquipos database, and its rows are read back column by
 * column. These checks cover inserts, full-row edits, case-insensitive keys, the person pick-list
 * and a missing database file. One database object serves the whole run and nueva is called before
 * every test, and each test reads back only rows it put in itself.
 */
#include "BaseEquipos.h"
#include "equipment/EquipoRecords.h"
#include "equipment/EstadoConservacion.h"
#include "equipment/FechaRevision.h"
#include "equipment/IndicadorCasilla.h"
#include "registers/FechaGuardada.h"
#include "registers/IdentificadorElemento.h"

#include <QtTest>
#include <memory>

using namespace IdentificadorElemento;

class TstEquipoRecords : public QObject
{
    Q_OBJECT

private slots:
    // Created once for the run; init calls nueva before every test.
    void initTestCase() { m_base = std::make_unique<BaseEquipos>(); }
    void init() { m_base->nueva(); }

    void identificador_data();
    void identificador();
    void coloresDeEstado_data();
    void coloresDeEstado();
    void fecha_data();
    void fecha();
    void indicador_data();
    void indicador();
    void altaSoloLoQueTieneValor_data();
    void altaSoloLoQueTieneValor();
    void edicionVaciaEsNulaYFallaSinFila();
    void claveSinDistinguirMayusculas();
    void personasEnLista();
    void baseAusenteEsFallo();

private:
    std::unique_ptr<BaseEquipos> m_base;
};

// The refusal (exact characters, the register's own order and wording), the stored identifier
// and what the entry box shows of it, for both registers.
void TstEquipoRecords::identificador_data()
{
    QTest::addColumn<bool>("maquinaria");
    QTest::addColumn<bool>("edicion");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("rechazo");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    const QString base
        = QStringLiteral("Atención la identificación tiene el formato de %1 teclee un identificador "
                         "distinto para %2");
    const QString maquina = QStringLiteral("la máquina");
    const QString medio = QStringLiteral("el medio auxiliar");
    // The own prefix is put in front ("123" becomes "mq123"), and the shown form drops the first
    // two characters, giving "123".
    QTest::newRow("mq 123") << true << false << "123"
                            << ""
                            << "mq123"
                            << "123";
    // Text that already starts with the own lower-case prefix is stored as typed, not prefixed
    // again.
    QTest::newRow("mq ya con prefijo") << true << false << "mq123"
                                       << ""
                                       << "mq123"
                                       << "123";
    // The prefix match is case-sensitive: "MQ5" gets "mq" in front and still shows as "MQ5".
    QTest::newRow("mq prefijo en mayúsculas") << true << false << "MQ5"
                                              << ""
                                              << "mqMQ5"
                                              << "MQ5";
    // Foreign prefixes are refused only in lower case, so "MA7" passes and is prefixed.
    QTest::newRow("mq MA7 no se rechaza") << true << false << "MA7"
                                          << ""
                                          << "mqMA7"
                                          << "MA7";
    // Adding and editing draw on different lists of foreign prefixes with their own wording, so
    // the same prefix can read with a different article; both are pinned exactly.
    QTest::newRow("mq ma7 al añadir")
        << true << false << "ma7" << base.arg(QStringLiteral("un medio auxiliar"), maquina) << ""
        << "";
    QTest::newRow("mq ma7 al editar")
        << true << true << "ma7" << base.arg(QStringLiteral("una medio auxiliar"), maquina) << ""
        << "";
    QTest::newRow("mq un carácter") << true << false << "d"
                                    << ""
                                    << "mqd"
                                    << "d";
    // The bare prefix is stored as is and shows as empty text.
    QTest::newRow("mq solo el prefijo") << true << false << "mq"
                                        << ""
                                        << "mq"
                                        << "";
    // The display rule drops two characters whatever follows, so the stored "mqmq1" shows as
    // "mq1".
    QTest::newRow("mq mqmq1") << true << false << "mqmq1"
                              << ""
                              << "mqmq1"
                              << "mq1";
    QTest::newRow("mq pc") << true << false << "pc1"
                           << base.arg(QStringLiteral("una protección colectiva"), maquina) << ""
                           << "";
    QTest::newRow("mq do") << true << true << "do1" << base.arg(QStringLiteral("un documento"), maquina) << ""
                           << "";
    QTest::newRow("mq se") << true << false << "se" << base.arg(QStringLiteral("una señalización"), maquina)
                           << ""
                           << "";
    QTest::newRow("mq ei") << true << false << "ei9"
                           << base.arg(QStringLiteral("extinción de incendios"), maquina) << ""
                           << "";
    // Empty text is not refused here; it stores the bare prefix, so an emptiness check has to come
    // before this step.
    QTest::newRow("mq vacío") << true << false << ""
                              << ""
                              << "mq"
                              << "";
    QTest::newRow("ma ma7") << false << false << "ma7"
                            << ""
                            << "ma7"
                            << "7";
    QTest::newRow("ma mq7 al añadir")
        << false << false << "mq7" << base.arg(QStringLiteral("una máquina"), medio) << ""
        << "";
    QTest::newRow("ma mq7 al editar")
        << false << true << "mq7" << base.arg(QStringLiteral("una máquina"), medio) << ""
        << "";
    QTest::newRow("ma sh") << false << false << "sh2"
                           << base.arg(QStringLiteral("un servicio higiénico"), medio) << ""
                           << "";
    QTest::newRow("ma al") << false << true << "al2" << base.arg(QStringLiteral("un almacén"), medio) << ""
                           << "";
    QTest::newRow("ma MA7") << false << false << "MA7"
                            << ""
                            << "maMA7"
                            << "MA7";
    QTest::newRow("ma mama1") << false << false << "mama1"
                              << ""
                              << "mama1"
                              << "ma1";
}

void TstEquipoRecords::identificador()
{
    QFETCH(bool, maquinaria);
    QFETCH(bool, edicion);
    QFETCH(QString, tecleado);
    QFETCH(QString, rechazo);
    const VarianteEquipo &v = maquinaria ? VarianteEquipo::maquinaria() : VarianteEquipo::mediosAuxiliares();
    // The foreign list depends on the mode; rechazo gives the message for the first foreign prefix
    // found, or nothing.
    const auto mensaje = IdentificadorElemento::rechazo(tecleado, edicion ? v.ajenosEdicion : v.ajenosAlta);
    QCOMPARE(mensaje.value_or(QString()), rechazo);
    // A refused identifier has no stored or shown form, so those columns are left unchecked.
    if (mensaje)
        return;
    const QString guardado = identificadorGuardado(tecleado, v.propio);
    QTEST(guardado, "guardado");
    QTEST(identificadorMostrado(guardado), "mostrado");
}

void TstEquipoRecords::coloresDeEstado_data()
{
    QTest::addColumn<QString>("celda");
    QTest::addColumn<QColor>("fondo");
    QTest::addColumn<QColor>("texto");
    // Only the exact texts "1", "2" and "3" carry colours, and 3 shares those of 2; "0", "4",
    // "01", " 1" and "" carry none.
    QTest::newRow("0 sin color") << "0" << QColor() << QColor();
    QTest::newRow("1 rojo oscuro") << "1" << QColor(192, 0, 0) << QColor(255, 255, 255);
    QTest::newRow("2 naranja claro") << "2" << QColor(255, 192, 128) << QColor(0, 0, 0);
    QTest::newRow("3 como el 2") << "3" << QColor(255, 192, 128) << QColor(0, 0, 0);
    QTest::newRow("4") << "4" << QColor() << QColor();
    QTest::newRow("01") << "01" << QColor() << QColor();
    QTest::newRow("espacio 1") << " 1" << QColor() << QColor();
    QTest::newRow("vacío") << "" << QColor() << QColor();
}

void TstEquipoRecords::coloresDeEstado()
{
    QFETCH(QString, celda);
    const auto colores = EstadoConservacion::coloresDe(celda);
    QTEST(colores ? colores->fondo : QColor(), "fondo");
    QTEST(colores ? colores->texto : QColor(), "texto");
    // The state names in the order the list offers them.
    QCOMPARE(EstadoConservacion::textos(),
        QStringList({"Bien", "Mal", QStringLiteral("Pendiente de Revisión"),
            QStringLiteral("Pendiente de Modificación")}));
}

void TstEquipoRecords::fecha_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("mostrada");
    // A midnight value is stored as the date alone, a value with a time keeps its time, and both
    // show day first.
    QTest::newRow("fecha") << QVariant(QStringLiteral("2024-05-31")) << "2024-05-31"
                           << "31/05/2024";
    QTest::newRow("con hora") << QVariant(QStringLiteral("2024-05-31T10:30:00")) << "2024-05-31T10:30:00"
                              << "31/05/2024 10:30:00";
    // Midnight with milliseconds still stores as the date alone.
    QTest::newRow("con milisegundos") << QVariant(QStringLiteral("2024-05-31T00:00:00.000")) << "2024-05-31"
                                      << "31/05/2024";
    // A four-digit year is kept as read, so 1905 does not become 2005.
    QTest::newRow("año 1905 no pasa a 2005") << QVariant(QStringLiteral("1905-01-02")) << "1905-01-02"
                                             << "02/01/1905";
    // The zero date reads as no date: nothing is stored or shown, the same as for a null value or
    // text that is not a date.
    QTest::newRow("fecha cero") << QVariant(QStringLiteral("1899-12-30")) << ""
                                << "";
    QTest::newRow("fecha cero como valor") << QVariant(FechaGuardada::fechaCero()) << ""
                                           << "";
    QTest::newRow("nula") << QVariant() << ""
                          << "";
    QTest::newRow("texto no fecha") << QVariant(QStringLiteral("mañana")) << ""
                                    << "";
}

void TstEquipoRecords::fecha()
{
    QFETCH(QVariant, valor);
    const auto guardada = [](const QDateTime &fecha) {
        return FechaGuardada::escribir(fecha, FechaGuardada::Forma::Dia).toString();
    };
    const QDateTime leida = FechaGuardada::leida(valor);
    QTEST(guardada(leida), "guardada");
    QTEST(FechaRevision::mostrada(leida), "mostrada");
    // mostrada takes the raw value as well as the parsed one, and both must show the same text.
    QTEST(FechaRevision::mostrada(valor), "mostrada");
    // What is stored reads back as the same value.
    QCOMPARE(FechaGuardada::leida(guardada(leida)), leida);
}

void TstEquipoRecords::indicador_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("leido"); // -1: not a Boolean
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("0") << "0" << 0;
    // "-1" reads as true alongside "1" and "True", and "Falso" reads as false.
    QTest::newRow("-1 de ficheros antiguos") << "-1" << 1;
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("Falso") << "Falso" << 0;
    // Empty or other text is not a Boolean, so the helper gives no value, shown here as -1.
    QTest::newRow("vacío") << "" << -1;
    QTest::newRow("x") << "x" << -1;
}

void TstEquipoRecords::indicador()
{
    QFETCH(QString, texto);
    const auto leido = IndicadorCasilla::leido(texto);
    QTEST(leido ? int(*leido) : -1, "leido");
}

void TstEquipoRecords::altaSoloLoQueTieneValor_data()
{
    QTest::addColumn<bool>("maquinaria");
    QTest::newRow("maquinaria") << true;
    QTest::newRow("medios auxiliares") << false;
}

// An insert with every optional text empty stores the identifier, the state, the indicators and
// tiene_fecha_ultima_revision only; with a date, the date and true.
void TstEquipoRecords::altaSoloLoQueTieneValor()
{
    QFETCH(bool, maquinaria);
    const VarianteEquipo &v = maquinaria ? VarianteEquipo::maquinaria() : VarianteEquipo::mediosAuxiliares();
    EquipoRecords r(v, m_base->path());
    Equipo e;
    // Fields are set by column name; the same Equipo is reused for the second insert, with only
    // the prefix replaced and the date and observations added.
    e.poner("prefijo", v.propio + "1");
    e.poner("estado_conservacion", 2);
    for (const CampoEquipo &c : v.campos)
        if (c.tipo == CampoEquipo::Indicador)
            e.poner(c.columna, QStringLiteral("0"));
    QVERIFY(r.anyadir(e).ok());
    e.poner("prefijo", v.propio + "2");
    e.poner("fecha_ultima_revision", QDateTime(QDate(2023, 2, 1), QTime(0, 0)));
    e.poner("observaciones", QStringLiteral("Revisar frenos"));
    QVERIFY(r.anyadir(e).ok());

    QCOMPARE(m_base->columna(v.tabla, "prefijo"), QStringList({v.propio + "1", v.propio + "2"}));
    QCOMPARE(m_base->columna(v.tabla, "estado_conservacion"), QStringList({"2", "2"}));
    QCOMPARE(m_base->columna(v.tabla, "observaciones"), QStringList({"<null>", "Revisar frenos"}));
    QCOMPARE(m_base->columna(v.tabla, "situacion"), QStringList({"<null>", "<null>"}));
    QCOMPARE(m_base->columna(v.tabla, "propietario"), QStringList({"<null>", "<null>"}));
    QCOMPARE(m_base->columna(v.tabla, "acta_aprobacion_uso"), QStringList({"0", "0"}));
    // Without a date the date column is NULL and the flag is 0; with one it is stored as the day
    // and the flag is 1.
    QCOMPARE(m_base->columna(v.tabla, "fecha_ultima_revision"), QStringList({"<null>", "2023-02-01"}));
    QCOMPARE(m_base->columna(v.tabla, "tiene_fecha_ultima_revision"), QStringList({"0", "1"}));
    // valor_o(-1) gives -1 on failure, so this compare also shows that the count itself succeeded.
    QCOMPARE(r.contar().valor_o(-1), 2);
}

void TstEquipoRecords::edicionVaciaEsNulaYFallaSinFila()
{
    const VarianteEquipo &v = VarianteEquipo::maquinaria();
    // fila writes straight to the table, with no EquipoRecords checks on the way.
    QVERIFY(m_base->fila("maquinaria",
        {"prefijo", "maquinaria", "fecha_ultima_revision", "tiene_fecha_ultima_revision", "propietario"},
        {"mqABC", "Grúa", "2020-01-01", 1, "B1"}));
    EquipoRecords r(v, m_base->path());
    Equipo e;
    e.poner("prefijo", QStringLiteral("mqNuevo"));
    e.poner("marcado_ce", QStringLiteral("1"));
    // The key "mqabc" finds the stored "mqABC" without regard to case, and the prefix is replaced
    // by the one in the Equipo.
    QVERIFY(r.editar(QStringLiteral("mqabc"), e).ok());
    QCOMPARE(m_base->columna("maquinaria", "prefijo"), QStringList {"mqNuevo"});
    // An edit writes the whole row: fields the Equipo lacks become NULL, and the date flag goes
    // back to 0.
    QCOMPARE(m_base->columna("maquinaria", "maquinaria"), QStringList {"<null>"});
    QCOMPARE(m_base->columna("maquinaria", "propietario"), QStringList {"<null>"});
    QCOMPARE(m_base->columna("maquinaria", "fecha_ultima_revision"), QStringList {"<null>"});
    QCOMPARE(m_base->columna("maquinaria", "tiene_fecha_ultima_revision"), QStringList {"0"});
    QCOMPARE(m_base->columna("maquinaria", "marcado_ce"), QStringList {"1"});

    // No row has the key "mqOtro", so the edit fails with a message and the table keeps the row as
    // the first edit left it.
    const auto sinFila = r.editar(QStringLiteral("mqOtro"), e);
    QVERIFY(!sinFila.ok());
    QVERIFY(!sinFila.error().isEmpty());
    QCOMPARE(m_base->columna("maquinaria", "prefijo"), QStringList {"mqNuevo"});
}

void TstEquipoRecords::claveSinDistinguirMayusculas()
{
    const VarianteEquipo &v = VarianteEquipo::mediosAuxiliares();
    // The same key twice, written directly, since fila applies no uniqueness check.
    QVERIFY(m_base->fila("medios_auxiliares", {"prefijo"}, {QStringLiteral("maÁBC")}));
    QVERIFY(m_base->fila("medios_auxiliares", {"prefijo"}, {QStringLiteral("maÁBC")}));
    EquipoRecords r(v, m_base->path());
    // Case is ignored for accented letters too, so "maábc" finds "maÁBC".
    QCOMPARE(r.existe(QStringLiteral("maábc")).valor_o(false), true);
    // The "%" is taken literally, not as a wildcard; the default true makes a failed call fail the
    // compare as well.
    QCOMPARE(r.existe(QStringLiteral("ma%")).valor_o(true), false);
    // Deleting a key no row has gives false, not an error.
    QCOMPARE(r.eliminar(QStringLiteral("maOtro")).valor_o(true), false);
    // One of the two duplicates goes; the other stays.
    QCOMPARE(r.eliminar(QStringLiteral("maábc")).valor_o(false), true);
    QCOMPARE(m_base->columna("medios_auxiliares", "prefijo"), QStringList {QStringLiteral("maÁBC")});
}

void TstEquipoRecords::personasEnLista()
{
    QVERIFY(m_base->persona("1A", "Ana"));
    // Surnames may be NULL; the list then keeps the separating spaces.
    QVERIFY(m_base->persona("2B", "Luis", QStringLiteral("Paz"), QVariant()));
    QVERIFY(m_base->persona("3C", "Eva", QVariant(), QVariant()));
    EquipoRecords r(VarianteEquipo::maquinaria(), m_base->path());
    const auto personas = r.personas();
    QVERIFY(personas.ok());
    QStringList nombres;
    QStringList dnis;
    for (const PersonaEnLista &p : *personas) {
        nombres << p.nombre;
        dnis << p.dni;
    }
    // Each entry is the name and both surnames joined by single blanks, a NULL counting as empty,
    // hence "Luis Paz " and "Eva  ".
    QCOMPARE(nombres, QStringList({"Ana Ruiz Gil", "Luis Paz ", "Eva  "}));
    QCOMPARE(dnis, QStringList({"1A", "2B", "3C"}));
}

void TstEquipoRecords::baseAusenteEsFallo()
{
    // With the file gone, every call must fail rather than work on a new, empty database.
    QFile::remove(m_base->path());
    EquipoRecords r(VarianteEquipo::maquinaria(), m_base->path());
    QVERIFY(!r.existe(QStringLiteral("mq1")).ok());
    Equipo e;
    e.poner("prefijo", QStringLiteral("mq1"));
    QVERIFY(!r.anyadir(e).ok());
    QVERIFY(!r.leer_filas(1).ok());
    // None of the failed calls created the file again.
    QVERIFY(!QFile::exists(m_base->path()));
}

QTEST_GUILESS_MAIN(TstEquipoRecords)
#include "tst_equiporecords.moc"
