#include "companies/PanelEmpresas.h"
#include "equipment/PanelEquipos.h"
#include "personnel/PanelPersonal.h"
#include "platform/FlexGrid.h"
#include "tests/support/BaseEmpresas.h"
#include "tests/support/PruebaRegistro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// What the grid's model tells its view while it lives. The view hands each of these on to the
// accessibility bridge (a screen reader) as it comes: a reset as one "the table changed", every
// changed range and every inserted row as an event of its own.
struct Avisos
{
    explicit Avisos(QAbstractItemModel *modelo)
    {
        QObject::connect(modelo, &QAbstractItemModel::modelReset, &contexto, [this] { ++reinicios; });
        QObject::connect(modelo, &QAbstractItemModel::dataChanged, &contexto, [this] { ++cambios; });
        QObject::connect(modelo, &QAbstractItemModel::rowsInserted, &contexto, [this] { ++cambios; });
        QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, &contexto, [this] { ++cambios; });
    }
    QObject contexto;
    int reinicios = 0;
    int cambios = 0;
};

constexpr int kFilas = 400;

} // namespace

// The register grids filled from many records: every cell shows its stored text, value and
// colour, a refill tells the view (and through it a screen reader) once that the table changed
// instead of once per row or cell, and the row selection and its notification still work.
class TstRejillasGrandes : public PruebaRegistro<BaseEmpresas>
{
    Q_OBJECT

    void cerrar() override { m_tab.reset(); }

private slots:
    void rellenoAvisaUnaVez_data();
    void rellenoAvisaUnaVez();
    void celdasTrasElRelleno();
    void seleccionTrasElRelleno();

private:
    // The register's tab on the seeded database, filled once, with its grid and its refill.
    struct Registro
    {
        FlexGrid *rejilla = nullptr;
        std::function<bool()> rellenar;
    };
    Registro abrir(const QString &cual);

    std::unique_ptr<QWidget> m_tab;
};

TstRejillasGrandes::Registro TstRejillasGrandes::abrir(const QString &cual)
{
    const QString n = QString::number(kFilas);
    const QString serie
        = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
              .arg(n);
    Registro r;
    if (cual == QLatin1String("empresas")) {
        [&] {
            QVERIFY(m_base->run(serie
                + QStringLiteral("INSERT INTO empresa (cif, nombre, poblacion) SELECT printf('B%08d', i), "
                                 "'Empresa ' || i, 'Sevilla' FROM n")));
        }();
        auto *tab = new PanelEmpresas(VarianteEmpresas::pestanya(), m_base->folder().workingDatabase());
        m_tab.reset(tab);
        r.rejilla = tab->MSFlexGrid1();
        r.rellenar = [tab] { return tab->actualiza_grid_empresas(); };
    } else if (cual == QLatin1String("trabajadores")) {
        [&] {
            QVERIFY(m_base->empresa(QStringLiteral("B1"), QStringLiteral("Obras")));
            QVERIFY(m_base->run(serie
                + QStringLiteral("INSERT INTO personal (cif, dni, nombre, revision_medica, presente_en_obra, "
                                 "fecha_entrada, observaciones) SELECT 'B1', printf('%08dX', i), 'Nombre ' "
                                 "|| i, i % 2, -1, "
                                 "CASE WHEN i = 3 THEN '2025-01-15 00:00:00' END, 'Nota ñ ' || i FROM n")));
            QVERIFY(
                m_base->run(QStringLiteral("INSERT INTO bajas VALUES ('00000002x', '2020-01-01', NULL)")));
        }();
        auto *tab = new PanelPersonal(m_base->folder());
        m_tab.reset(tab);
        tab->activar();
        r.rejilla = tab->rejilla();
        r.rellenar = [tab] { return tab->actualiza_grid_personal(); };
    } else {
        [&] {
            QVERIFY(m_base->run(serie
                + QStringLiteral("INSERT INTO maquinaria (prefijo, maquinaria, estado_conservacion) "
                                 "SELECT printf('mq%05d', i), 'Grúa ' || i, i % 4 FROM n")));
        }();
        auto *tab = new PanelEquipos(VarianteEquipo::maquinaria(), m_base->path());
        m_tab.reset(tab);
        r.rejilla = tab->rejilla();
        r.rellenar = [tab] { return tab->actualiza_grid(); };
    }
    m_tab->resize(900, 600);
    m_tab->show();
    if (!r.rellenar())
        r.rejilla = nullptr;
    QCoreApplication::processEvents();
    return r;
}

void TstRejillasGrandes::rellenoAvisaUnaVez_data()
{
    QTest::addColumn<QString>("registro");
    QTest::newRow("empresas") << QStringLiteral("empresas");
    QTest::newRow("trabajadores") << QStringLiteral("trabajadores");
    QTest::newRow("maquinaria coloreada") << QStringLiteral("maquinaria");
}

void TstRejillasGrandes::rellenoAvisaUnaVez()
{
    QFETCH(QString, registro);
    const Registro r = abrir(registro);
    QVERIFY(r.rejilla);
    QCOMPARE(r.rejilla->Rows(), kFilas + 1);
    const Avisos avisos(r.rejilla->model());
    QVERIFY(r.rellenar());
    QCoreApplication::processEvents();
    QCOMPARE(avisos.reinicios, 1);
    QCOMPARE(avisos.cambios, 0);
}

// The block the grid keeps after a fill from the database: texts, formatted texts with their
// stored values, the worked-out leave state, colours, and a cell written afterwards.
void TstRejillasGrandes::celdasTrasElRelleno()
{
    const Registro t = abrir(QStringLiteral("trabajadores"));
    QVERIFY(t.rejilla);
    FlexGrid *g = t.rejilla;
    QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("Dni"));
    QCOMPARE(g->TextMatrix(kFilas, 1), QStringLiteral("%1X").arg(kFilas, 8, 10, QLatin1Char('0')));
    QCOMPARE(g->TextMatrix(kFilas, 24), QStringLiteral("Nota ñ %1").arg(kFilas));
    QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("Verdadero"));
    QCOMPARE(g->CellValue(1, 7), QVariant(QStringLiteral("1")));
    QCOMPARE(g->TextMatrix(2, 7), QStringLiteral("Falso"));
    QCOMPARE(g->CellValue(2, 7), QVariant(QStringLiteral("0")));
    QCOMPARE(g->TextMatrix(2, 19), QStringLiteral("Verdadero"));
    QCOMPARE(g->CellValue(2, 19), QVariant(true));
    QCOMPARE(g->CellValue(1, 19), QVariant(false));
    QCOMPARE(g->CellValue(3, 17), QVariant(QStringLiteral("2025-01-15 00:00:00")));
    QVERIFY(!g->TextMatrix(3, 17).isEmpty());
    QCOMPARE(g->CellValue(4, 17).toString(), QString());
    QCOMPARE(g->TextMatrix(4, 4), QString());
    QCOMPARE(g->model()->index(1, 2).data().toString(), QStringLiteral("Nombre 2"));
    g->setTextMatrix(5, 2, QStringLiteral("Otro"));
    QCOMPARE(g->TextMatrix(5, 2), QStringLiteral("Otro"));
    QCOMPARE(g->TextMatrix(5, 1), QStringLiteral("00000005X"));
    QCOMPARE(g->CellValue(5, 7), QVariant(QStringLiteral("1")));
    QCOMPARE(g->TextMatrix(6, 2), QStringLiteral("Nombre 6"));
    m_tab.reset();

    const Registro m = abrir(QStringLiteral("maquinaria"));
    QVERIFY(m.rejilla);
    // Machine i is in state i % 4: 1 dark red, 2 and 3 light orange, 0 uncoloured.
    QCOMPARE(m.rejilla->CellBackColor(1, 1), QColor(192, 0, 0));
    QCOMPARE(m.rejilla->CellForeColor(1, 5), QColor(255, 255, 255));
    QCOMPARE(m.rejilla->CellBackColor(2, 3), QColor(255, 192, 128));
    QVERIFY(!m.rejilla->CellBackColor(4, 1).isValid());
    QVERIFY(!m.rejilla->CellBackColor(1, 0).isValid());
    QCOMPARE(m.rejilla->TextMatrix(kFilas, 1), QStringLiteral("mq%1").arg(kFilas, 5, 10, QLatin1Char('0')));
}

void TstRejillasGrandes::seleccionTrasElRelleno()
{
    const Registro r = abrir(QStringLiteral("trabajadores"));
    QVERIFY(r.rejilla);
    auto *tab = static_cast<PanelPersonal *>(m_tab.get());
    QSignalSpy cambio(r.rejilla, &FlexGrid::RowColChange);
    r.rejilla->setRow(kFilas - 1);
    QCOMPARE(cambio.count(), 1);
    QCOMPARE(r.rejilla->Row(), kFilas - 1);
    QCOMPARE(tab->findChild<QLineEdit *>(QStringLiteral("TextDni"))->text(),
        QStringLiteral("%1X").arg(kFilas - 1, 8, 10, QLatin1Char('0')));
    // A refill keeps the row without raising the notification.
    QVERIFY(r.rellenar());
    QCOMPARE(cambio.count(), 1);
    QCOMPARE(r.rejilla->Row(), kFilas - 1);
    QCOMPARE(r.rejilla->selectionModel()->selectedRows().size(), 1);
}

QTEST_MAIN(TstRejillasGrandes)
#include "tst_rejillasgrandes.moc"
