/*
 * Tests how stored dates are read and written through FechaGuardada. The reading rows give `leer`
 * text, serial numbers, Qt dates and nulls, and check the result as text, its UTC spec and
 * agreement with `leida`. The writing rows give each register's `Forma` a date, compare the stored
 * variant, and read it back through `leida`. The last test checks the documents form against what
 * the SQLite driver returns for a bound local date and time.
 */
#include "registers/FechaGuardada.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using FechaGuardada::Forma;

// Registering Forma as a metatype lets it be a test column, for addColumn<Forma> and QFETCH in
// escritura.
Q_DECLARE_METATYPE(FechaGuardada::Forma)

namespace {

// Test dates are built through deDia rather than QDateTime directly, so they carry whatever time
// spec the module gives a day; the time defaults to midnight.
QDateTime dia(int a, int m, int d, const QTime &hora = QTime(0, 0))
{
    return FechaGuardada::deDia(QDate(a, m, d), hora);
}

// "no es fecha" stands for std::nullopt in the tables.
const QString kNoEsFecha = QStringLiteral("no es fecha");

// Keeps three outcomes apart: nullopt (junk) gives kNoEsFecha, an invalid QDateTime (no date)
// gives "", and a valid one gives text down to milliseconds.
QString comoTexto(const std::optional<QDateTime> &fecha)
{
    if (!fecha)
        return kNoEsFecha;
    return fecha->isValid() ? fecha->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QString();
}

} // namespace

class TstFechaGuardada : public QObject
{
    Q_OBJECT

private slots:
    void lectura_data();
    void lectura();
    void escritura_data();
    void escritura();
    void documentosComoLosEscribiaSqlite();
};

void TstFechaGuardada::lectura_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("leida"); // "" no date
    const QString mediodia = QStringLiteral("2024-05-31 12:00:00.000");
    const QString medianoche = QStringLiteral("2024-05-31 00:00:00.000");
    QTest::newRow("día") << QVariant("2024-05-31") << medianoche;
    QTest::newRow("día con T y hora") << QVariant("2024-05-31T12:00:00") << mediodia;
    QTest::newRow("día con blanco y hora") << QVariant("2024-05-31 12:00:00") << mediodia;
    QTest::newRow("hora sin segundos") << QVariant("2024-05-31 12:00") << mediodia;
    QTest::newRow("milisegundos") << QVariant("2024-05-31T12:00:00.250") << "2024-05-31 12:00:00.250";
    // A fraction longer than milliseconds is cut, not rounded: .2509 reads as .250.
    QTest::newRow("más cifras de fracción")
        << QVariant("2024-05-31T12:00:00.2509") << "2024-05-31 12:00:00.250";
    QTest::newRow("en UTC") << QVariant("2024-05-31T12:00:00Z") << mediodia;
    QTest::newRow("blancos alrededor") << QVariant("  2024-05-31  ") << medianoche;
    QTest::newRow("año 1905") << QVariant("1905-01-02") << "1905-01-02 00:00:00.000";
    // Serial numbers count days with a fraction for the time: 45443 is 2024-05-31 at midnight,
    // 45443.5 is half a day later at 12:00, and -1 is 1899-12-29.
    QTest::newRow("serie entera") << QVariant(45443) << medianoche;
    QTest::newRow("serie 64 bits") << QVariant(qlonglong(45443)) << medianoche;
    QTest::newRow("serie con hora") << QVariant(45443.5) << mediodia;
    QTest::newRow("serie en texto") << QVariant("45443.5") << mediodia;
    QTest::newRow("serie antes del día cero") << QVariant(-1) << "1899-12-29 00:00:00.000";
    QTest::newRow("fecha de Qt") << QVariant(QDate(2024, 5, 31)) << medianoche;
    QTest::newRow("fecha y hora locales")
        << QVariant(QDateTime(QDate(2024, 5, 31), QTime(12, 0))) << mediodia;
    QTest::newRow("nula") << QVariant() << "";
    QTest::newRow("texto nulo") << QVariant(QMetaType(QMetaType::QString)) << "";
    QTest::newRow("texto vacío") << QVariant(QString("")) << "";
    // The zero day, 1899-12-30 at midnight, reads as no date in every form here, yet one second
    // later it is a real date.
    QTest::newRow("día cero") << QVariant("1899-12-30") << "";
    QTest::newRow("día cero con hora cero") << QVariant("1899-12-30 00:00:00") << "";
    QTest::newRow("serie cero") << QVariant(0) << "";
    QTest::newRow("un segundo tras el cero") << QVariant("1899-12-30T00:00:01") << "1899-12-30 00:00:01.000";
    QTest::newRow("palabra") << QVariant("mañana") << kNoEsFecha;
    QTest::newRow("mes trece") << QVariant("2024-13-01") << kNoEsFecha;
    QTest::newRow("hora 25") << QVariant("2024-05-31 25:00:00") << kNoEsFecha;
    QTest::newRow("separador ajeno") << QVariant("2024-05-31_12:00:00") << kNoEsFecha;
    QTest::newRow("fracción vacía") << QVariant("2024-05-31 12:00:00.") << kNoEsFecha;
    // Only a trailing Z is accepted as a zone; an offset such as +01:00 makes the value junk.
    QTest::newRow("cola ajena") << QVariant("2024-05-31 12:00:00+01:00") << kNoEsFecha;
    QTest::newRow("serie desmesurada") << QVariant(1.0e12) << kNoEsFecha;
    QTest::newRow("serie infinita") << QVariant(qInf()) << kNoEsFecha;
}

// Every stored form reads the same whichever register wrote it; "no date" and junk stay apart.
void TstFechaGuardada::lectura()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, leida);
    const auto fecha = FechaGuardada::leer(valor);
    QCOMPARE(comoTexto(fecha), leida);
    // Any date that reads must come back in UTC, whatever form it was stored in.
    if (fecha && fecha->isValid())
        QCOMPARE(fecha->timeSpec(), Qt::UTC);
    // leida must agree with leer on validity, with both nullopt and an invalid date giving an
    // invalid result.
    QCOMPARE(FechaGuardada::leida(valor).isValid(), fecha && fecha->isValid());
}

void TstFechaGuardada::escritura_data()
{
    QTest::addColumn<QDateTime>("fecha");
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<QVariant>("guardada");
    // A null string variant; the rows expect it for personal and documents with no date, while
    // equipment with no date expects QVariant(QString()), and escritura compares isNull on each.
    const QVariant nulo(QMetaType(QMetaType::QString));
    const QDateTime hora = dia(2024, 5, 31, QTime(8, 5, 9));
    const QDateTime sinHora = dia(2024, 5, 31);
    const QDateTime cero = FechaGuardada::fechaCero();
    QTest::newRow("equipos: día") << sinHora << Forma::Dia << QVariant("2024-05-31");
    QTest::newRow("equipos: con hora") << hora << Forma::Dia << QVariant("2024-05-31T08:05:09");
    QTest::newRow("equipos: sin fecha") << QDateTime() << Forma::Dia << QVariant(QString());
    // The zero date is written exactly as an invalid date is, per form.
    QTest::newRow("equipos: día cero") << cero << Forma::Dia << QVariant(QString());
    QTest::newRow("personal: día") << sinHora << Forma::DiaYHora << QVariant("2024-05-31 00:00:00");
    QTest::newRow("personal: con hora") << hora << Forma::DiaYHora << QVariant("2024-05-31 08:05:09");
    QTest::newRow("personal: sin fecha") << QDateTime() << Forma::DiaYHora << nulo;
    QTest::newRow("personal: día cero") << cero << Forma::DiaYHora << nulo;
    QTest::newRow("documentos: día") << sinHora << Forma::ConMilisegundos
                                     << QVariant("2024-05-31T00:00:00.000");
    QTest::newRow("documentos: con hora")
        << hora.addMSecs(7) << Forma::ConMilisegundos << QVariant("2024-05-31T08:05:09.007");
    QTest::newRow("documentos: sin fecha") << QDateTime() << Forma::ConMilisegundos << nulo;
    QTest::newRow("documentos: día cero") << cero << Forma::ConMilisegundos << nulo;
}

// Each register writes its own form, and what it writes reads back as the date it wrote.
void TstFechaGuardada::escritura()
{
    QFETCH(QDateTime, fecha);
    QFETCH(Forma, forma);
    QFETCH(QVariant, guardada);
    const QVariant escrita = FechaGuardada::escribir(fecha, forma);
    // The written value is always of string type, even when it is null.
    QCOMPARE(escrita.typeId(), QMetaType::QString);
    QCOMPARE(escrita.isNull(), guardada.isNull());
    QCOMPARE(escrita.toString(), guardada.toString());
    // Dates without a real date (invalid or the zero day) must read back as an invalid QDateTime
    // rather than as the value passed in.
    const QDateTime esperada = FechaGuardada::tieneFecha(fecha) ? fecha : QDateTime();
    QCOMPARE(FechaGuardada::leida(escrita), esperada);
}

// The documents' form is the text SQLite was given for a local date and time bound as such, as
// the documents register stored its dates: the files it writes stay byte for byte the same.
void TstFechaGuardada::documentosComoLosEscribiaSqlite()
{
    const QString nombre = QStringLiteral("tst_fechaguardada");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        // The 1905 value, with its 7 ms, checks the millisecond padding against the driver's own
        // text.
        for (const QDateTime &local : {QDate(2024, 5, 31).startOfDay(),
                 QDateTime(QDate(1905, 1, 2), QTime(23, 59, 58, 7)), QDate(2031, 10, 26).startOfDay()}) {
            QVERIFY(q.prepare(QStringLiteral("SELECT ?")));
            q.addBindValue(local);
            QVERIFY(q.exec() && q.next());
            QCOMPARE(
                FechaGuardada::escribir(local, Forma::ConMilisegundos).toString(), q.value(0).toString());
        }
    }
    QSqlDatabase::removeDatabase(nombre);
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstFechaGuardada)
#include "tst_fechaguardada.moc"
