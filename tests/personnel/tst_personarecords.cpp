/*
 * Exercises the workers' data layer with no widgets. This covers PersonaRecords reads and writes,
 * the IsValidEmail check, CamposPersona::textoFecha, the leave rule behind esta_de_baja and the
 * per-company counters of ContadoresEmpresa. init builds a fresh BaseEmpresas and a PersonaRecords
 * on its path before every test. Results are read through ok, error and valor_o; most reads pass
 * valor_o a fallback different from the expected value, so a failed read fails the comparison.
 */
#include "personnel/BajasPersonal.h"
#include "personnel/CamposPersona.h"
#include "personnel/IsValidEmail.h"
#include "personnel/PersonaRecords.h"
#include "registers/ContadoresEmpresa.h"
#include "tests/support/BaseEmpresas.h"

#include <QtTest>
#include <memory>

// The workers' records, the e-mail check, the leave rule and the per-company counters, on a fresh
// copy of the template per test.
class TstPersonaRecords : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test slot, so no test sees another's rows.
    void init()
    {
        m_base = std::make_unique<BaseEmpresas>();
        m_rec = std::make_unique<PersonaRecords>(m_base->path());
    }

    void email_data();
    void email();
    void reglaDeBaja_data();
    void reglaDeBaja();
    void fechasAlmacenadas_data();
    void fechasAlmacenadas();

    void altaSoloConLoEscrito();
    void edicionEscribeNulosYConservaFechas();
    void edicionDeDniInexistenteEsFallo();
    void eliminarSoloAlTrabajador();
    void existeSinDistinguirMayusculas();
    void empresaDeLaPersona();
    void filasConEstadoDeBaja();
    void bajasIlegiblesSeSenyalan();
    void sinTablaDeBajasFallaLaLectura();
    void contadoresIndependientes();

private:
    int cuentaPersonal(const QString &where) const
    {
        return m_base->cuenta(QStringLiteral("SELECT COUNT(*) FROM personal WHERE ") + where);
    }

    // Members are destroyed in reverse order, so m_rec goes before the base whose path it was
    // built on.
    std::unique_ptr<BaseEmpresas> m_base;
    std::unique_ptr<PersonaRecords> m_rec;
};

void TstPersonaRecords::email_data()
{
    QTest::addColumn<QString>("direccion");
    QTest::addColumn<bool>("valida");
    // Accepted: one @, non-empty local part and domain, a dot in the domain, a last label of two
    // or three characters (digits allowed), and ASCII letters, digits, '.', '_' and '-'.
    QTest::newRow("sencilla") << "ana@obra.es" << true;
    QTest::newRow("mayusculas y digitos") << "Ana.Lopez_77@Obra-2.COM" << true;
    QTest::newRow("subdominios") << "a-b@mail.obra.org" << true;
    QTest::newRow("ultima etiqueta de digitos") << "a@b.12" << true;
    QTest::newRow("vacia") << "" << false;
    QTest::newRow("sin arroba") << "ana.obra.es" << false;
    QTest::newRow("dos arrobas") << "ana@x@obra.es" << false;
    QTest::newRow("local vacio") << "@obra.es" << false;
    QTest::newRow("dominio vacio") << "ana@" << false;
    QTest::newRow("dominio sin punto") << "ana@obra" << false;
    QTest::newRow("ultima etiqueta de una") << "ana@obra.e" << false;
    QTest::newRow("ultima etiqueta de cuatro") << "ana@obra.info" << false;
    // Rejected: doubled dots, a dot at either end of the local part or the domain, a space, '+',
    // and any letter outside ASCII.
    QTest::newRow("punto doble en el local") << "ana..l@obra.es" << false;
    QTest::newRow("punto doble en el dominio") << "ana@obra..es" << false;
    QTest::newRow("punto al empezar") << ".ana@obra.es" << false;
    QTest::newRow("punto antes de la arroba") << "ana.@obra.es" << false;
    QTest::newRow("punto tras la arroba") << "ana@.obra.es" << false;
    QTest::newRow("punto al final") << "ana@obra.es." << false;
    QTest::newRow("blanco") << "ana lopez@obra.es" << false;
    QTest::newRow("signo mas") << "ana+obra@obra.es" << false;
    QTest::newRow("acento") << "josé@obra.es" << false;
    QTest::newRow("eñe") << "peña@obra.es" << false;
    // Letters outside ASCII whose lower case is an ASCII letter, and digits of other scripts.
    QTest::newRow("signo kelvin") << QStringLiteral("\u212Aarl@obra.es") << false;
    QTest::newRow("i mayuscula con punto") << QStringLiteral("\u0130nes@obra.es") << false;
    // Digits must be ASCII too; other scripts' digits are refused.
    QTest::newRow("digito arabe") << QStringLiteral("ana\u0663@obra.es") << false;
    QTest::newRow("digito de ancho completo") << QStringLiteral("ana@obra\uFF11.es") << false;
}

void TstPersonaRecords::email()
{
    QFETCH(QString, direccion);
    QFETCH(bool, valida);
    QCOMPARE(IsValidEmail(direccion), valida);
}

void TstPersonaRecords::reglaDeBaja_data()
{
    // Each row: the periods (start and end as days from today; "-" unset), and the result.
    QTest::addColumn<QStringList>("periodos");
    QTest::addColumn<bool>("deBaja");
    QTest::newRow("sin periodos") << QStringList() << false;
    // A period with no end counts whatever its start, even tomorrow or none. A period with an end
    // needs a start on or before today and an end on or after it, so "fin sin inicio" gives no
    // leave.
    QTest::newRow("abierto") << QStringList {"-10", "-"} << true;
    QTest::newRow("abierto que empieza mañana") << QStringList {"1", "-"} << true;
    QTest::newRow("abierto sin inicio") << QStringList {"-", "-"} << true;
    QTest::newRow("termina hoy") << QStringList {"-5", "0"} << true;
    QTest::newRow("empieza hoy") << QStringList {"0", "3"} << true;
    QTest::newRow("solo hoy") << QStringList {"0", "0"} << true;
    QTest::newRow("terminó ayer") << QStringList {"-5", "-1"} << false;
    QTest::newRow("empieza mañana") << QStringList {"1", "5"} << false;
    QTest::newRow("fin sin inicio") << QStringList {"-", "5"} << false;
    // Any one current period is enough; past and future ones add nothing.
    QTest::newRow("pasado y actual") << QStringList {"-30", "-20", "-2", "2"} << true;
    QTest::newRow("pasado y futuro") << QStringList {"-30", "-20", "2", "9"} << false;
    // Other stored forms: the zero date is no end at all, a serial day number is a day, and a
    // time of day does not move a period off its day.
    QTest::newRow("fin en la fecha cero") << QStringList {"-30", "cero"} << true;
    // The serial value is the days from 1899-12-30 to 2026-03-01, 46082, the same serial
    // fechasAlmacenadas reads as 01/03/2026.
    QTest::newRow("fin en numero de serie") << QStringList {"-30", "serie"} << true;
    QTest::newRow("terminó ayer por la noche") << QStringList {"-5", "-1 23:30:00"} << false;
    QTest::newRow("termina hoy por la mañana") << QStringList {"-5", "0 08:00:00"} << true;
    // An end before today in ISO form rules a period out whatever else it holds; "=" stores the
    // text as written.
    QTest::newRow("terminó ayer con inicio ilegible") << QStringList {"=pronto", "-1"} << false;
    QTest::newRow("terminó con texto detrás") << QStringList {"-5", "=2026-02-27 pendiente"} << false;
    QTest::newRow("fecha cero con inicio ilegible") << QStringList {"=pronto", "cero"} << true;
    // A period whose dates cannot be read gives no leave; it hides no other period.
    QTest::newRow("fechas ilegibles") << QStringList {"=2024-13-45", "=fin"} << false;
    QTest::newRow("ilegible y abierto") << QStringList {"=2024-13-45", "=fin", "-3", "-"} << true;
}

void TstPersonaRecords::reglaDeBaja()
{
    QFETCH(QStringList, periodos);
    QFETCH(bool, deBaja);
    const QDate hoy(2026, 3, 1);
    // Maps a cell to a stored value: "-" gives NULL, "=" gives the text after it, "cero" gives the
    // zero date and "serie" gives today's serial number. Otherwise the cell is a day offset with
    // an optional time; for example, "-1 23:30:00" gives "2026-02-28 23:30:00".
    auto dia = [&hoy](const QString &s) {
        if (s == QLatin1String("-"))
            return QVariant();
        if (s.startsWith(QLatin1Char('=')))
            return QVariant(s.mid(1));
        if (s == QLatin1String("cero"))
            return QVariant(QStringLiteral("1899-12-30 00:00:00"));
        if (s == QLatin1String("serie"))
            return QVariant(double(QDate(1899, 12, 30).daysTo(hoy)));
        const QStringList partes = s.split(QLatin1Char(' '));
        const QString fecha = hoy.addDays(partes.at(0).toInt()).toString(Qt::ISODate);
        return QVariant(partes.size() > 1 ? fecha + QLatin1Char(' ') + partes.at(1) : fecha);
    };
    // Stored in the database and read back through the records, with the DNI in other case.
    for (int i = 0; i + 1 < periodos.size(); i += 2)
        QVERIFY(m_base->run(
            QStringLiteral("INSERT INTO bajas (dni, fecha_inicio, fecha_fin) VALUES ('x1', ?, ?)"),
            {dia(periodos.at(i)), dia(periodos.at(i + 1))}));
    // OTRO's open period would mark X1 on leave if periods were not filtered by DNI.
    QVERIFY(m_base->run(
        QStringLiteral("INSERT INTO bajas (dni, fecha_inicio, fecha_fin) VALUES ('OTRO', NULL, NULL)")));
    // On failure valor_o yields the opposite of the expected value, so a failed read cannot pass.
    QCOMPARE(m_rec->esta_de_baja(QStringLiteral("X1"), hoy).valor_o(!deBaja), deBaja);
}

void TstPersonaRecords::fechasAlmacenadas_data()
{
    QTest::addColumn<QVariant>("almacenada");
    QTest::addColumn<QString>("texto");
    QTest::newRow("nula") << QVariant() << "";
    QTest::newRow("vacia") << QVariant(QString()) << "";
    // Dates are shown day first, with the time added unless it is midnight. 'T' works as a
    // separator, the serial 46082 is 01/03/2026, the zero date shows as empty and text that is not
    // a date passes through unchanged.
    QTest::newRow("dia") << QVariant("2026-03-01") << "01/03/2026";
    QTest::newRow("medianoche") << QVariant("2026-03-01 00:00:00") << "01/03/2026";
    QTest::newRow("con hora") << QVariant("2026-03-01 08:30:00") << "01/03/2026 08:30:00";
    QTest::newRow("con T") << QVariant("2026-03-01T08:30:00") << "01/03/2026 08:30:00";
    QTest::newRow("dia de serie") << QVariant(46082) << "01/03/2026";
    QTest::newRow("dia cero") << QVariant("1899-12-30 00:00:00") << "";
    QTest::newRow("no es fecha") << QVariant("pronto") << "pronto";
}

void TstPersonaRecords::fechasAlmacenadas()
{
    QFETCH(QVariant, almacenada);
    QFETCH(QString, texto);
    QCOMPARE(CamposPersona::textoFecha(almacenada), texto);
}

// Only the fields set are written: unset flags are stored as 0, unset text and dates as NULL.
void TstPersonaRecords::altaSoloConLoEscrito()
{
    Persona p;
    p.cif = QStringLiteral("B1");
    p.dni = QStringLiteral("11111111H");
    p.nombre = QStringLiteral("Ana");
    p.presente_en_obra = true;
    QVERIFY(m_rec->nueva_persona(p));
    QCOMPARE(cuentaPersonal(
                 QStringLiteral("cif = 'B1' AND dni = '11111111H' AND nombre = 'Ana' AND revision_medica = 0 "
                                "AND entrega_epis = 0 AND recurso_preventivo = 0 AND presente_en_obra <> 0 "
                                "AND apellido1 IS NULL AND email IS NULL AND oficio_profesion IS NULL "
                                "AND fecha_entrada IS NULL AND fecha_salida IS NULL")),
        1);
}

// The key "D1" finds the stored 'd1' and rewrites it as D1. Unset text becomes NULL and unset
// flags become 0, but the company and both dates survive although Persona left them unset.
void TstPersonaRecords::edicionEscribeNulosYConservaFechas()
{
    QVERIFY(m_base->run(QStringLiteral(
        "INSERT INTO personal (cif, dni, nombre, apellido1, email, revision_medica, fecha_entrada, "
        "fecha_salida) "
        "VALUES ('B1', 'd1', 'Ana', 'Ruiz', 'a@b.es', -1, '2026-01-10 00:00:00', '2026-06-30 00:00:00')")));
    Persona p;
    p.dni = QStringLiteral("D1");
    p.nombre = QStringLiteral("Ana María");
    p.presente_en_obra = true;
    QVERIFY(m_rec->editar_persona(QStringLiteral("D1"), p));
    QCOMPARE(cuentaPersonal(
                 QStringLiteral("cif = 'B1' AND dni = 'D1' AND nombre = 'Ana María' AND apellido1 IS NULL "
                                "AND email IS NULL AND revision_medica = 0 AND presente_en_obra <> 0")),
        1);
    // Dates the tab never shows are never cleared by a rewrite.
    QCOMPARE(cuentaPersonal(QStringLiteral("fecha_entrada = '2026-01-10 00:00:00' "
                                           "AND fecha_salida = '2026-06-30 00:00:00'")),
        1);
}

// An unknown key is reported as a failure and changes no row.
void TstPersonaRecords::edicionDeDniInexistenteEsFallo()
{
    QVERIFY(m_base->trabajador(QStringLiteral("B1"), QStringLiteral("D1")));
    Persona p;
    p.dni = QStringLiteral("D2");
    p.nombre = QStringLiteral("Otro");
    QVERIFY(!m_rec->editar_persona(QStringLiteral("NADIE"), p).ok());
    QCOMPARE(cuentaPersonal(QStringLiteral("dni = 'D1' AND nombre = 'Ana'")), 1);
    QCOMPARE(cuentaPersonal(QStringLiteral("1")), 1);
}

// Deleting by "d1" removes D1 and yields true; repeating it succeeds with false, as no row
// matched. The leave and machinery rows naming D1 are left in place, and only D2 remains.
void TstPersonaRecords::eliminarSoloAlTrabajador()
{
    QVERIFY(m_base->trabajador(QStringLiteral("B1"), QStringLiteral("D1")));
    QVERIFY(m_base->trabajador(QStringLiteral("B1"), QStringLiteral("D2")));
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO bajas (dni) VALUES ('D1')")));
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO maquinaria (prefijo, maquinista) VALUES ('mq1', 'D1')")));
    QCOMPARE(m_rec->eliminar_persona(QStringLiteral("d1")).valor_o(false), true);
    QCOMPARE(m_rec->eliminar_persona(QStringLiteral("D1")).valor_o(true), false);
    QCOMPARE(cuentaPersonal(QStringLiteral("1")), 1);
    QCOMPARE(m_base->cuenta(QStringLiteral("SELECT COUNT(*) FROM bajas WHERE dni = 'D1'")), 1);
    QCOMPARE(m_base->cuenta(QStringLiteral("SELECT COUNT(*) FROM maquinaria WHERE maquinista = 'D1'")), 1);
}

// The match ignores case, Ñ included, and must be whole: a prefix does not match and '%' is not a
// wildcard.
void TstPersonaRecords::existeSinDistinguirMayusculas()
{
    QVERIFY(m_base->trabajador(QStringLiteral("B1"), QStringLiteral("Ñ12x")));
    QCOMPARE(m_rec->existe_persona(QStringLiteral("ñ12X")).valor_o(false), true);
    QCOMPARE(m_rec->existe_persona(QStringLiteral("Ñ12")).valor_o(true), false);
    QCOMPARE(m_rec->existe_persona(QStringLiteral("%")).valor_o(true), false);
}

// The worker's company is found whatever the case of the CIF; the CIF returned is the worker's
// stored 'b1'. A worker whose CIF has no company and an unknown CIF both give an empty name, not a
// failure.
void TstPersonaRecords::empresaDeLaPersona()
{
    QVERIFY(m_base->empresa(QStringLiteral("B1"), QStringLiteral("Andamios")));
    QVERIFY(m_base->trabajador(QStringLiteral("b1"), QStringLiteral("D1")));
    QVERIFY(m_base->trabajador(QStringLiteral("Z9"), QStringLiteral("D2")));
    const auto de1 = m_rec->empresa_de_persona(QStringLiteral("d1"));
    QVERIFY(de1.ok());
    QCOMPARE(de1->nombre, QStringLiteral("Andamios"));
    QCOMPARE(de1->cif, QStringLiteral("b1"));
    QCOMPARE(m_rec->empresa_de_persona(QStringLiteral("D2"))->nombre, QString());
    QCOMPARE(m_rec->nombre_empresa_por_cif(QStringLiteral("NADIE")).valor_o(QStringLiteral("?")), QString());
}

// The CIF "B%_1" matches only itself, in any case: b%_1 is listed, BX_1 is not, so '%' and '_' are
// not wildcards. D3's period ends today, so D3 reads Verdadero; rows carry 25 columns, as the grid
// does.
void TstPersonaRecords::filasConEstadoDeBaja()
{
    const QDate hoy(2026, 3, 1);
    QVERIFY(m_base->trabajador(QStringLiteral("B%_1"), QStringLiteral("D1")));
    QVERIFY(m_base->trabajador(QStringLiteral("BX_1"), QStringLiteral("D2")));
    QVERIFY(m_base->trabajador(QStringLiteral("b%_1"), QStringLiteral("D3")));
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO bajas VALUES ('d3', '2026-02-01', '2026-03-01')")));
    const auto filas = m_rec->leer_filas(QStringLiteral("B%_1"), hoy, 1);
    QVERIFY(filas.ok());
    QCOMPARE(filas->filas(), 2);
    const auto &campos = camposPersona();
    const int baja = campos.columnaRejilla(QStringLiteral("baja"));
    const int presente = campos.columnaRejilla(QStringLiteral("presente_en_obra"));
    QCOMPARE(filas->texto(0, 1), QStringLiteral("D1"));
    QCOMPARE(filas->texto(0, baja), QStringLiteral("Falso"));
    QCOMPARE(filas->texto(0, presente), QStringLiteral("Verdadero"));
    QCOMPARE(filas->texto(1, 1), QStringLiteral("D3"));
    QCOMPARE(filas->texto(1, baja), QStringLiteral("Verdadero"));
    QCOMPARE(filas->columnas(), 25);
}

// Row indexes with unreadable periods are reported through the optional vector: D2 at 1 and D3 at
// 2, each shown as not on leave. D3's end lies after today, so its unreadable start is not
// overridden as in reglaDeBaja. D1's period with both dates NULL is open, so D1 reads Verdadero.
void TstPersonaRecords::bajasIlegiblesSeSenyalan()
{
    QVERIFY(m_base->trabajador(QStringLiteral("B1"), QStringLiteral("D1")));
    QVERIFY(m_base->trabajador(QStringLiteral("B1"), QStringLiteral("D2")));
    QVERIFY(m_base->trabajador(QStringLiteral("B1"), QStringLiteral("D3")));
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO bajas VALUES ('d2', '2024-13-45', 'fin'), "
                                       "('D3', 'pronto', '2026-03-05'), ('D1', NULL, NULL)")));
    std::vector<int> ilegibles;
    const auto filas = m_rec->leer_filas(QStringLiteral("B1"), QDate(2026, 3, 1), 1, &ilegibles);
    QVERIFY2(filas.ok(), qPrintable(filas.error()));
    QCOMPARE(filas->filas(), 3);
    QCOMPARE(ilegibles, (std::vector<int> {1, 2}));
    const int baja = camposPersona().columnaRejilla(QStringLiteral("baja"));
    QCOMPARE(filas->texto(0, baja), QStringLiteral("Verdadero"));
    QCOMPARE(filas->texto(1, baja), QStringLiteral("Falso"));
    QCOMPARE(filas->texto(2, baja), QStringLiteral("Falso"));
}

// Without the leave table the read fails instead of showing everyone as not on leave.
void TstPersonaRecords::sinTablaDeBajasFallaLaLectura()
{
    QVERIFY(m_base->trabajador(QStringLiteral("B1"), QStringLiteral("D1")));
    QVERIFY(m_base->run(QStringLiteral("DROP TABLE bajas")));
    QVERIFY(!m_rec->leer_filas(QStringLiteral("B1"), QDate(2026, 3, 1), 1).ok());
}

// Each counter matches the CIF regardless of case: 'b1' and 'B1' machines both count, giving 2,
// and OTRA's worker counts under "otra". The auxiliary means row with no owner is not counted for
// B1.
void TstPersonaRecords::contadoresIndependientes()
{
    QVERIFY(m_base->empresa(QStringLiteral("B1"), QStringLiteral("Andamios")));
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO maquinaria (prefijo, propietario) VALUES ('mq1', 'b1'), "
                                       "('mq2', 'B1'), ('mq3', 'OTRA')")));
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO medios_auxiliares (prefijo) VALUES ('ma1')")));
    QVERIFY(m_base->trabajador(QStringLiteral("OTRA"), QStringLiteral("D1")));
    const ContadoresEmpresa c(m_base->path());
    QCOMPARE(c.ContarRegistros_personalempresa(QStringLiteral("B1")).valor_o(-1), 0);
    QCOMPARE(c.ContarRegistros_maquinariaempresa(QStringLiteral("B1")).valor_o(-1), 2);
    QCOMPARE(c.ContarRegistros_mediosempresa(QStringLiteral("B1")).valor_o(-1), 0);
    QCOMPARE(c.ContarRegistros_documentosempresa(QStringLiteral("B1")).valor_o(-1), 0);
    QCOMPARE(c.ContarRegistros_personalempresa(QStringLiteral("otra")).valor_o(-1), 1);
}

// Runs under a QCoreApplication, as no widget is created.
QTEST_GUILESS_MAIN(TstPersonaRecords)
#include "tst_personarecords.moc"
