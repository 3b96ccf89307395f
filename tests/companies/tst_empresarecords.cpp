/*
 * Exercises the company record layer, its edit checks and the per-company counters against a
 * scratch database. initTestCase builds one BaseEmpresas and one EmpresaRecords bound to its path,
 * and both last for the whole run. init calls nueva before every case, and each case then seeds
 * its own rows through BaseEmpresas and reads them back column by column, where a NULL shows as
 * "<null>". Data-driven checks pair a _data table with a slot that fetches one row at a time.
 * Failure cases point a second EmpresaRecords at a path with no file and expect an error text
 * instead of an answer.
 */
#include "companies/ClaveIndividualizada.h"
#include "companies/ComprobacionesEmpresa.h"
#include "companies/EmpresaRecords.h"
#include "registers/ContadoresEmpresa.h"
#include "tests/support/BaseEmpresas.h"
#include "tests/support/ScriptedPrompter.h"

#include <QtTest>
#include <memory>

class TstEmpresaRecords : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, so m_rec must keep answering correctly across the resets that init makes before
    // every case.
    void initTestCase()
    {
        m_base = std::make_unique<BaseEmpresas>();
        m_rec = std::make_unique<EmpresaRecords>(m_base->path());
    }
    // Runs before every case, so rows seeded by one case are not expected by the next.
    void init() { m_base->nueva(); }

    void claveIndividualizada_data();
    void claveIndividualizada();
    void existeEmpresaSinDistinguirMayusculas_data();
    void existeEmpresaSinDistinguirMayusculas();
    void existeClaveVaciaEsFalso();
    void existenciaSinBaseEsFallo();
    void altaSoloEscribeLosCamposConTexto();
    void altaSinBaseEsFalloSinMensaje();
    void edicionDeCifInexistenteFalla();
    void edicionReescribeEnSuSitioYVaciaANull();
    void edicionPuedeConservarLaClave();
    void borradoDeLaPrimeraCoincidencia();
    void lecturaEnOrdenDeTabla();
    void recursosYPresentes();
    void codigoPostal_data();
    void codigoPostal();
    void comprobacionesDeEdicion_data();
    void comprobacionesDeEdicion();
    void contadores_data();
    void contadores();
    void contadorPasaDe16Bits();

private:
    // Declared before m_rec, so it is destroyed after it and the path m_rec was given outlives the
    // records object.
    std::unique_ptr<BaseEmpresas> m_base;
    std::unique_ptr<EmpresaRecords> m_rec;
};

// The rows pin the key rule: empty is accepted; otherwise 11 characters whose first two are ASCII
// digits from 01 to 19. For example "10  x  y  z" passes with blanks in the tail, while "00",
// "20", "1A", 10 or 12 characters, and eleven blanks all fail.
void TstEmpresaRecords::claveIndividualizada_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("valida");
    QTest::newRow("vacía") << "" << true;
    QTest::newRow("01 y nueve cifras") << "01123456789" << true;
    QTest::newRow("19 y nueve letras") << "19ABCDEFGHI" << true;
    QTest::newRow("10 con blancos") << "10  x  y  z" << true;
    QTest::newRow("00") << "00123456789" << false;
    QTest::newRow("20") << "20123456789" << false;
    QTest::newRow("1A") << "1A123456789" << false;
    QTest::newRow("diez caracteres") << "0112345678" << false;
    QTest::newRow("doce caracteres") << "011234567890" << false;
    QTest::newRow("once blancos") << "           " << false;
    // A key joined from the form's three parts with the middle part empty must be rejected.
    QTest::newRow("segunda casilla vacía") << une_claveindividualizada("01", "", "1234567") << false;
    // Only ASCII digits count: the same number written in full-width digits is refused.
    QTest::newRow("cifras de ancho completo") << QStringLiteral("０１123456789") << false;
}

void TstEmpresaRecords::claveIndividualizada()
{
    QFETCH(QString, clave);
    QFETCH(bool, valida);
    QCOMPARE(valida_claveindividualizada(clave), valida);
}

// Lookup ignores case, including ñ and accented capitals, but not the accents themselves. %, _, *
// and quotes are taken literally, so a stored "AX1" is not found by "A%1" or "A_1".
void TstEmpresaRecords::existeEmpresaSinDistinguirMayusculas_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("buscado");
    QTest::addColumn<bool>("existe");
    QTest::newRow("minúsculas") << "B12345678"
                                << "b12345678" << true;
    QTest::newRow("eñe") << QStringLiteral("ÑANDÚ-1") << QStringLiteral("ñandú-1") << true;
    QTest::newRow("acento distinto") << QStringLiteral("CAFÉ") << QStringLiteral("CAFE") << false;
    QTest::newRow("porcentaje literal") << "A%1"
                                        << "A%1" << true;
    QTest::newRow("porcentaje no es comodín") << "AX1"
                                              << "A%1" << false;
    QTest::newRow("subrayado no es comodín") << "AX1"
                                             << "A_1" << false;
    QTest::newRow("comillas") << "A\"'1"
                              << "a\"'1" << true;
    QTest::newRow("asterisco no es comodín") << "ABC"
                                             << "A*" << false;
}

// Each row stores one company under guardado and asks for buscado. r.ok() is checked before *r is
// read, because a failed check carries an error rather than an answer.
void TstEmpresaRecords::existeEmpresaSinDistinguirMayusculas()
{
    QFETCH(QString, guardado);
    QFETCH(QString, buscado);
    QFETCH(bool, existe);
    QVERIFY(m_base->empresa(guardado, "Acme"));
    const Existencia r = m_rec->existe_empresa(buscado);
    QVERIFY(r.ok());
    QCOMPARE(*r, existe);
}

void TstEmpresaRecords::existeClaveVaciaEsFalso()
{
    QVERIFY(m_base->empresa("B1", "Sin clave"));
    QVERIFY(m_base->empresa("B2", "Con clave", "01ABCDEFGHI"));
    // valor_o returns its argument only when the check failed. Passing the opposite of the
    // expected value turns a failure into a mismatch: here true is passed where false is expected.
    QCOMPARE(m_rec->existe_claveindividualizada("").valor_o(true), false);
    // Key lookup ignores case as well, so the lower-case spelling finds B2's key.
    QCOMPARE(m_rec->existe_claveindividualizada("01abcdefghi").valor_o(false), true);
}

// A check the database cannot answer is a failure with its reason, never a "no": read as "no" it
// would let a duplicate CIF or key through, or a company with workers be deleted.
void TstEmpresaRecords::existenciaSinBaseEsFallo()
{
    // Each of the three checks must come back not ok with a non-empty reason.
    EmpresaRecords rota(m_base->folder().file("data/no-existe.mdb"));
    for (const Existencia &r : {rota.existe_claveindividualizada("01ABCDEFGHI"), rota.existe_empresa("B1"),
             rota.existen_trabajadores_empresa("B1")}) {
        QVERIFY(!r.ok());
        QVERIFY(!r.error().isEmpty());
    }
    // Asking about a missing database must not leave a file at that path.
    QVERIFY(!QFile::exists(m_base->folder().file("data/no-existe.mdb")));
}

// Only CIF and name are set. Every other column must be stored as NULL, not as an empty string,
// and it reads back as an empty QString.
void TstEmpresaRecords::altaSoloEscribeLosCamposConTexto()
{
    Empresa e;
    e.cif = "B99";
    e.nombre = "Solo nombre";
    QVERIFY(m_rec->nueva_empresa(e).ok());
    QCOMPARE(m_base->columna("cif"), QStringList {"B99"});
    for (const char *col : {"direccion", "telefono", "poblacion", "cpostal", "municipio", "actividad",
             "modalidad", "nss", "clave"})
        QCOMPARE(m_base->columna(QLatin1String(col)), QStringList {"<null>"});
    const auto leidas = m_rec->leer_empresas();
    QVERIFY(leidas);
    QCOMPARE(leidas->size(), 1);
    QCOMPARE(leidas->first().direccion, QString());
}

// The records answer the failure; the form chooses the message ("Imposible añadir la empresa",
// checked on the companies tab).
void TstEmpresaRecords::altaSinBaseEsFalloSinMensaje()
{
    // The prompter records every message box; it must stay empty here, because the record layer
    // reports failure only through its result.
    ScriptedPrompter prompter;
    EmpresaRecords rota(m_base->folder().file("data/no-existe.mdb"));
    Empresa e;
    e.cif = "B1";
    e.nombre = "X";
    const auto r = rota.nueva_empresa(e);
    QVERIFY(!r.ok());
    QVERIFY(!r.error().isEmpty());
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(!QFile::exists(m_base->folder().file("data/no-existe.mdb")));
}

// A CIF that matches no row fails with a reason. The one existing row keeps both its CIF and its
// name, so nothing is partly written.
void TstEmpresaRecords::edicionDeCifInexistenteFalla()
{
    QVERIFY(m_base->empresa("B1", "Uno"));
    Empresa e;
    e.cif = "B2";
    e.nombre = "Dos";
    const auto r = m_rec->editar_empresa("B404", e, EmpresaRecords::EscribirClave);
    QVERIFY(!r.ok());
    QVERIFY(!r.error().isEmpty());
    QCOMPARE(m_base->columna("cif"), QStringList {"B1"});
    QCOMPARE(m_base->columna("nombre"), QStringList {"Uno"});
}

// The edited row keeps its place between B1 and B3 instead of moving to the end. The CIF is stored
// as typed ("b2"), fields left empty in e become NULL, so the seeded address is wiped, and the
// trailing blank of "Burgos " is kept.
void TstEmpresaRecords::edicionReescribeEnSuSitioYVaciaANull()
{
    QVERIFY(m_base->empresa("B1", "Uno"));
    QVERIFY(m_base->empresa("B2", "Dos"));
    QVERIFY(m_base->empresa("B3", "Tres"));
    Empresa e;
    e.cif = "b2";
    e.nombre = "Dos bis";
    e.poblacion = "Burgos ";
    QVERIFY(m_rec->editar_empresa("B2", e).ok());
    QCOMPARE(m_base->columna("cif"), (QStringList {"B1", "b2", "B3"}));
    QCOMPARE(m_base->columna("nombre"), (QStringList {"Uno", "Dos bis", "Tres"}));
    QCOMPARE(m_base->columna("direccion"), (QStringList {"Calle Mayor 1", "<null>", "Calle Mayor 1"}));
    QCOMPARE(m_base->columna("poblacion"), (QStringList {"<null>", "Burgos ", "<null>"}));
}

// ConservarClave leaves the stored key alone even though e.clave is empty. EscribirClave writes
// that empty key, which is stored as NULL.
void TstEmpresaRecords::edicionPuedeConservarLaClave()
{
    QVERIFY(m_base->empresa("B1", "Uno", "05ABCDEFGHI"));
    Empresa e;
    e.cif = "B1";
    e.nombre = "Uno";
    QVERIFY(m_rec->editar_empresa("B1", e, EmpresaRecords::ConservarClave).ok());
    QCOMPARE(m_base->columna("clave"), QStringList {"05ABCDEFGHI"});
    QVERIFY(m_rec->editar_empresa("B1", e, EmpresaRecords::EscribirClave).ok());
    QCOMPARE(m_base->columna("clave"), QStringList {"<null>"});
}

// Deletion matches literally and ignoring case, and returns whether a row went. "A%" removes
// nothing and gives false. "AB1" removes only the earlier of AB1 and ab1. "a_1" finds "A_1"
// without treating _ as a wildcard.
void TstEmpresaRecords::borradoDeLaPrimeraCoincidencia()
{
    QVERIFY(m_base->empresa("A_1", "Guion"));
    QVERIFY(m_base->empresa("AB1", "Letra"));
    QVERIFY(m_base->empresa("ab1", "Duplicada antigua"));
    QCOMPARE(m_rec->eliminar_empresa("A%").valor_o(true), false);
    QCOMPARE(m_rec->eliminar_empresa("AB1").valor_o(false), true);
    QCOMPARE(m_base->columna("nombre"), (QStringList {"Guion", "Duplicada antigua"}));
    QCOMPARE(m_rec->eliminar_empresa("a_1").valor_o(false), true);
    QCOMPARE(m_base->columna("nombre"), QStringList {"Duplicada antigua"});
    // With no database file, the delete gives an error instead of a true or false answer.
    EmpresaRecords rota(m_base->folder().file("data/no-existe.mdb"));
    const auto borrado = rota.eliminar_empresa("AB1");
    QVERIFY(!borrado.ok());
    QVERIFY(!borrado.error().isEmpty());
}

// Rows come back in insertion order (Z9, A1, M5), not sorted by CIF, and the count matches the
// three rows.
void TstEmpresaRecords::lecturaEnOrdenDeTabla()
{
    for (const char *cif : {"Z9", "A1", "M5"})
        QVERIFY(m_base->empresa(QLatin1String(cif), "X"));
    const auto leidas = m_rec->leer_empresas();
    QVERIFY(leidas);
    QStringList cifs;
    for (const Empresa &e : *leidas)
        cifs << e.cif;
    QCOMPARE(cifs, (QStringList {"Z9", "A1", "M5"}));
    QCOMPARE(m_rec->ContarRegistros_empresa().valor_o(-1), 3);
}

// Of B1's workers, only 1A has the third argument set, so the first count is 1; 5E belongs to B2.
// The present count is 3: 1A, 3C and 2B, which is stored under "b1". 4D, whose fourth argument is
// false, is left out.
void TstEmpresaRecords::recursosYPresentes()
{
    QVERIFY(m_base->empresa("B1", "Uno"));
    QVERIFY(m_base->trabajador("B1", "1A", true));
    QVERIFY(m_base->trabajador("b1", "2B"));
    QVERIFY(m_base->trabajador("B1", "3C"));
    QVERIFY(m_base->trabajador("B1", "4D", false, false));
    QVERIFY(m_base->trabajador("B2", "5E", true));
    QCOMPARE(m_rec->calcula_recursos("B1").valor_o(-1), 1);
    QCOMPARE(m_rec->calcula_trabajadores_presentes("B1").valor_o(-1), 3);
    // The worker check matches the CIF ignoring case: "b1" finds B1's workers, and B3 has none.
    QCOMPARE(m_rec->existen_trabajadores_empresa("b1").valor_o(false), true);
    QCOMPARE(m_rec->existen_trabajadores_empresa("B3").valor_o(true), false);
}

// The rule is numeric parsing, not digits only: "1e3" and "-12" pass, while a trailing letter,
// "inf" and a lone blank fail. Empty means no postal code and is allowed.
void TstEmpresaRecords::codigoPostal_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("valido");
    QTest::newRow("vacío") << "" << true;
    QTest::newRow("cifras") << "28001" << true;
    QTest::newRow("exponente") << "1e3" << true;
    QTest::newRow("signo") << "-12" << true;
    QTest::newRow("letra final") << "12a" << false;
    QTest::newRow("infinito") << "inf" << false;
    QTest::newRow("blanco") << " " << false;
}

void TstEmpresaRecords::codigoPostal()
{
    QFETCH(QString, codigo);
    QFETCH(bool, valido);
    QCOMPARE(ComprobacionesEmpresa::codigoPostalValido(codigo), valido);
}

// The edit checks in their order; the add checks are driven through the companies tab.
void TstEmpresaRecords::comprobacionesDeEdicion_data()
{
    // Each row gives the typed CIF, name and key, then the expected message and focus. An empty
    // message with focus -1 means the edit is accepted.
    QTest::addColumn<QString>("cif");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("foco");
    const QString prefijo = QStringLiteral("No se puede editar el registro seleccionado porque ");
    QTest::newRow("cif vacío antes que nombre")
        << ""
        << ""
        << ""
        << "El cif no puede estar vacío" << int(ComprobacionesEmpresa::FocoCif);
    QTest::newRow("nombre vacío") << "B1"
                                  << ""
                                  << ""
                                  << "Atención el campo Nombre no puede estar vacío"
                                  << int(ComprobacionesEmpresa::FocoNombre);
    // "b2" belongs to B2 ignoring case, and that is reported even though the key "99" is also
    // invalid, so the CIF check runs before the key checks.
    QTest::newRow("cif de otra") << "b2"
                                 << "N"
                                 << "99" << prefijo + "el cif \r\npertenece a otra empresa"
                                 << int(ComprobacionesEmpresa::FocoCif);
    // "02bbbbbbbbb" matches B2's key ignoring case, so the key counts as taken.
    QTest::newRow("clave de otra") << "B1"
                                   << "N"
                                   << "02bbbbbbbbb"
                                   << prefijo + "la clave individualizada \r\npertenece a otra empresa"
                                   << int(ComprobacionesEmpresa::FocoClave);
    QTest::newRow("clave no válida") << "B1"
                                     << "N"
                                     << "99" << prefijo + "la clave individualizada \r\nno es valida."
                                     << int(ComprobacionesEmpresa::FocoClave);
    // Changing only the case of the row's own CIF and key is no clash, because edicion compares
    // against the original CIF and key it is given.
    QTest::newRow("solo cambia mayúsculas") << "b1"
                                            << "N"
                                            << "01aaaaaaaaa"
                                            << "" << -1;
    // Clearing the key on edit is accepted.
    QTest::newRow("clave vaciada") << "B1"
                                   << "N"
                                   << ""
                                   << "" << -1;
}

void TstEmpresaRecords::comprobacionesDeEdicion()
{
    QFETCH(QString, cif);
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    QFETCH(QString, mensaje);
    QFETCH(int, foco);
    QVERIFY(m_base->empresa("B1", "Uno", "01AAAAAAAAA"));
    QVERIFY(m_base->empresa("B2", "Dos", "02BBBBBBBBB"));
    Empresa e;
    e.cif = cif;
    e.nombre = nombre;
    e.clave = clave;
    // B1 is the row being edited and is passed with its stored key. A null rechazo maps to an
    // empty message and focus -1.
    const auto rechazo = ComprobacionesEmpresa(*m_rec, true).edicion("B1", "01AAAAAAAAA", e);
    QCOMPARE(rechazo ? rechazo->mensaje : QString(), mensaje);
    QCOMPARE(rechazo ? int(rechazo->foco) : -1, foco);
}

// Each row names a table, the column that holds the company CIF, and which of the four counters to
// call.
void TstEmpresaRecords::contadores_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<int>("cual");
    QTest::newRow("personal") << "personal"
                              << "cif" << 0;
    QTest::newRow("documentos") << "empresa_documento"
                                << "cif" << 1;
    QTest::newRow("maquinaria") << "maquinaria"
                                << "propietario" << 2;
    QTest::newRow("medios") << "medios_auxiliares"
                            << "propietario" << 3;
}

void TstEmpresaRecords::contadores()
{
    QFETCH(QString, tabla);
    QFETCH(QString, columna);
    QFETCH(int, cual);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabla, columna);
    // The table gets "B%_1" twice, "b%_1", "BX_1", "OTRA" and one NULL.
    for (const QVariant &cif : QVariantList {"B%_1", "b%_1", "B%_1", "BX_1", "OTRA", QVariant()})
        QVERIFY(m_base->run(sql, {cif}));
    const ContadoresEmpresa c(m_base->path());
    // cual selects the counter; any value above 2 falls through to the media counter.
    auto cuenta = [&](const QString &cif) {
        switch (cual) {
        case 0:
            return c.ContarRegistros_personalempresa(cif);
        case 1:
            return c.ContarRegistros_documentosempresa(cif);
        case 2:
            return c.ContarRegistros_maquinariaempresa(cif);
        default:
            return c.ContarRegistros_mediosempresa(cif);
        }
    };
    // 3 counts both spellings of "B%_1" but not "BX_1", so % and _ are literal. "bX_1" finds only
    // BX_1. Neither an unknown CIF nor the empty one matches anything, so the NULL row is not
    // counted as empty.
    QCOMPARE(cuenta("B%_1").valor_o(-1), 3);
    QCOMPARE(cuenta("bX_1").valor_o(-1), 1);
    QCOMPARE(cuenta("NADIE").valor_o(-1), 0);
    QCOMPARE(cuenta("").valor_o(-1), 0);
}

void TstEmpresaRecords::contadorPasaDe16Bits()
{
    // A recursive CTE inserts 32767 rows for B1, the largest value a signed 16-bit integer holds.
    QVERIFY(m_base->run(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 32767) INSERT INTO maquinaria (propietario) SELECT 'B1' FROM n")));
    // c is built once and asked again after the next insert, so each call must read the current
    // table.
    const ContadoresEmpresa c(m_base->path());
    QCOMPARE(c.ContarRegistros_maquinariaempresa("B1").valor_o(-1), 32767);
    // The 32768th row is counted like any other: a large company is never refused a count.
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO maquinaria (propietario) VALUES ('b1')")));
    QCOMPARE(c.ContarRegistros_maquinariaempresa("B1").valor_o(-1), 32768);
    // Rows in maquinaria must not show up in the personal count.
    QCOMPARE(c.ContarRegistros_personalempresa("B1").valor_o(-1), 0);
}

// Runs under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TstEmpresaRecords)
#include "tst_empresarecords.moc"
