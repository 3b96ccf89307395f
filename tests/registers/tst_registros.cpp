#include "platform/DbConnection.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "registers/EnlaceCampos.h"
#include "registers/ParClaves.h"
#include "tests/support/TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace {

// A record with the kinds of field the registers hold: a key, a date, a flag and a free text.
struct Ficha
{
    QString clave;
    QDate alta;
    bool presente = false;
    QString oficio;
};

const TablaCampos<Ficha> &campos()
{
    using T = TablaCampos<Ficha>;
    static const T tabla = [] {
        T t {
            T::campo("clave", QStringLiteral("Clave"), "TextClave", &Ficha::clave),
            T::campo("alta", QStringLiteral("Alta"), "FechaAlta", &Ficha::alta),
            T::campo("presente", QString(), "CheckPresente", &Ficha::presente),
            T::campo("oficio", QStringLiteral("Oficio"), "CmbOficio", &Ficha::oficio),
        };
        return t;
    }();
    return tabla;
}

TablaCampos<Ficha> conFechaLegible()
{
    TablaCampos<Ficha> t = campos();
    auto &alta = const_cast<TablaCampos<Ficha>::Campo &>(*t.porColumna(QStringLiteral("alta")));
    alta.formato = [](const QVariant &v) {
        return QDate::fromString(v.toString(), Qt::ISODate).toString("dd/MM/yyyy");
    };
    return t;
}

} // namespace

// The pieces every register is built from: the field table with its grid fill and its binding to
// the controls, and the company pick-list pair.
class TestRegistros : public QObject
{
    Q_OBJECT

private slots:
    // The grid shows a formatted date but keeps the stored one: a record read back from the grid
    // takes the real date, never one parsed from the text on screen.
    void rejillaGuardaElValorReal()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fichas.mdb"));
        QFile(path).open(QIODevice::WriteOnly);
        {
            DbConnection db(path);
            QVERIFY(db.run(
                QStringLiteral("CREATE TABLE ficha (clave TEXT, alta TEXT, presente INTEGER, oficio TEXT)")));
            QVERIFY(db.run(QStringLiteral("INSERT INTO ficha VALUES ('A1', '2026-12-25', -1, 'Encofrador'), "
                                          "('B2', NULL, 0, NULL)")));
        }
        const TablaCampos<Ficha> tabla = conFechaLegible();
        QCOMPARE(tabla.formatoRejilla(), QStringLiteral("|Clave|Alta|Oficio"));
        DbConnection db(path, DbConnection::ReadOnly);
        const auto filas = tabla.filasRejilla(
            db, QStringLiteral("SELECT %1 FROM ficha ORDER BY rowid").arg(tabla.columnasRejilla()), 1);
        QVERIFY(filas);
        FlexGrid rejilla;
        rejilla.setFormatString(tabla.formatoRejilla());
        rejilla.setDataRows(*filas);
        QCOMPARE(rejilla.TextMatrix(1, 2), QStringLiteral("25/12/2026"));
        QCOMPARE(rejilla.TextMatrix(1, 3), QStringLiteral("Encofrador"));

        QWidget forma;
        EnlaceCampos<Ficha> enlace(tabla, &forma);
        const Ficha primera = enlace.deFila(rejilla, 1);
        QCOMPARE(primera.clave, QStringLiteral("A1"));
        QCOMPARE(primera.alta, QDate(2026, 12, 25));
        QCOMPARE(primera.oficio, QStringLiteral("Encofrador"));
        const Ficha segunda = enlace.deFila(rejilla, 2);
        QVERIFY(segunda.alta.isNull());
        QCOMPARE(segunda.oficio, QString());
    }

    // Each row shows its own stored value formatted, whatever the rows above it held: equal
    // neighbours, NULL beside the empty text, a value back after another. "~" stores NULL.
    void formatoFilaAFila_data()
    {
        QTest::addColumn<QStringList>("guardados");
        QTest::newRow("iguales seguidos") << QStringList {"2026-01-01", "2026-01-01", "2026-01-01"};
        QTest::newRow("nulo y vacio") << QStringList {"~", "", "", "~", "~", ""};
        QTest::newRow("vuelve un valor")
            << QStringList {"2026-01-01", "2026-01-02", "2026-01-01", "~", "2026-01-01"};
    }

    void formatoFilaAFila()
    {
        QFETCH(QStringList, guardados);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fichas.mdb"));
        QFile(path).open(QIODevice::WriteOnly);
        DbConnection db(path);
        QVERIFY(db.run(
            QStringLiteral("CREATE TABLE ficha (clave TEXT, alta TEXT, presente INTEGER, oficio TEXT)")));
        for (const QString &g : guardados)
            QVERIFY(db.run(QStringLiteral("INSERT INTO ficha (clave, alta) VALUES ('A', ?)"),
                {g == QLatin1String("~") ? QVariant(QMetaType(QMetaType::QString)) : QVariant(g)}));
        TablaCampos<Ficha> tabla = campos();
        auto &alta = const_cast<TablaCampos<Ficha>::Campo &>(*tabla.porColumna(QStringLiteral("alta")));
        alta.formato = [](const QVariant &v) {
            return v.toString().isNull() ? QStringLiteral("(nada)")
                                         : QLatin1Char('[') + v.toString() + QLatin1Char(']');
        };
        const auto filas = tabla.filasRejilla(
            db, QStringLiteral("SELECT %1 FROM ficha ORDER BY rowid").arg(tabla.columnasRejilla()), 1);
        QVERIFY(filas);
        QCOMPARE(filas->filas(), guardados.size());
        for (int r = 0; r < guardados.size(); ++r) {
            const bool nulo = guardados.at(r) == QLatin1String("~");
            QCOMPARE(filas->texto(r, 2),
                nulo ? QStringLiteral("(nada)") : QLatin1Char('[') + guardados.at(r) + QLatin1Char(']'));
            QCOMPARE(filas->valor(r, 2).toString(), nulo ? QString() : guardados.at(r));
        }
    }

    // Display and read-back over every kind of control, and the locks.
    void mostrarYLeer()
    {
        QWidget forma;
        auto *clave = new QLineEdit(&forma);
        clave->setObjectName(QStringLiteral("TextClave"));
        auto *alta = new QDateEdit(&forma);
        alta->setObjectName(QStringLiteral("FechaAlta"));
        auto *presente = new QCheckBox(&forma);
        presente->setObjectName(QStringLiteral("CheckPresente"));
        auto *oficio = new ComboBloqueable(&forma);
        oficio->setObjectName(QStringLiteral("CmbOficio"));
        oficio->setEditable(true);
        oficio->addItems({QStringLiteral("Albañil"), QStringLiteral("Encofrador")});
        EnlaceCampos<Ficha> enlace(campos(), &forma);
        QCOMPARE(enlace.controles().size(), 4);

        Ficha f;
        f.clave = QStringLiteral("ñ-1");
        f.alta = QDate(2026, 3, 1);
        f.presente = true;
        f.oficio = QStringLiteral("Gruista"); // not in the list: an editable list keeps it
        enlace.mostrar(f);
        QCOMPARE(clave->text(), f.clave);
        QCOMPARE(alta->date(), f.alta);
        QVERIFY(presente->isChecked());
        QCOMPARE(oficio->currentText(), f.oficio);
        const Ficha leida = enlace.leer();
        QCOMPARE(leida.clave, f.clave);
        QCOMPARE(leida.alta, f.alta);
        QCOMPARE(leida.presente, true);
        QCOMPARE(leida.oficio, f.oficio);

        for (QWidget *w : enlace.controles())
            ValorControl::bloquear(w, true);
        QVERIFY(clave->isReadOnly());
        QVERIFY(!presente->isEnabled());
        QVERIFY(oficio->isLocked());
        enlace.vaciar();
        QCOMPARE(clave->text(), QString());
        QVERIFY(!presente->isChecked());
    }

    // The SQL lists of the table: an insert names only what holds something, an update every
    // written column but those left alone, empty text as NULL; read-only fields never.
    void listasSql()
    {
        TablaCampos<Ficha> tabla = campos();
        tabla.soloLectura({QStringLiteral("presente")});
        QCOMPARE(tabla.columnas(), QStringLiteral("clave, alta, presente, oficio"));
        Ficha f;
        f.clave = QStringLiteral("A1");
        QStringList columnas;
        QVariantList valores;
        tabla.paraAlta(f, &columnas, &valores);
        QCOMPARE(columnas, (QStringList {"clave"}));
        valores.clear();
        QCOMPARE(tabla.paraEdicion(f, {QStringLiteral("oficio")}, &valores),
            QStringLiteral("clave = ?, alta = ?"));
        QCOMPARE(valores.size(), 2);
        QVERIFY(valores.at(1).isNull()); // no date is stored as NULL
    }

    void parEmpresas_data()
    {
        QTest::addColumn<bool>("conHueco");
        QTest::addColumn<int>("primera");
        QTest::newRow("sin entrada vacía") << false << 0;
        QTest::newRow("con entrada vacía") << true << 1;
    }

    // Names and CIFs in table order and in step; with the leading empty entry "no company" can
    // be chosen; a failed read leaves both lists empty.
    void parEmpresas()
    {
        QFETCH(bool, conHueco);
        QFETCH(int, primera);
        TestFolder carpeta;
        const QString base = carpeta.folder().workingDatabase();
        QVERIFY(QFile::copy(carpeta.folder().templateDatabase(), base));
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        {
            DbConnection db(base);
            QVERIFY(db.run(QStringLiteral(
                "INSERT INTO empresa (cif, nombre) VALUES ('Z9', 'Zanjas'), ('A1', 'Andamios')")));
        }
        QComboBox nombres;
        QComboBox cifs;
        ParClaves par(&nombres, &cifs, conHueco ? ParClaves::ConHueco : ParClaves::SinHueco);
        QVERIFY(par.cargarEmpresas(base).ok());
        QCOMPARE(par.cuantas(), 2);
        QCOMPARE(nombres.count(), 2 + primera);
        QCOMPARE(nombres.currentIndex(), -1);
        QVERIFY(par.seleccionarPrimera());
        QCOMPARE(nombres.currentText(), QStringLiteral("Zanjas"));
        QCOMPARE(cifs.currentText(), QStringLiteral("Z9"));
        nombres.setCurrentIndex(primera + 1);
        QCOMPARE(cifs.currentText(), QStringLiteral("A1"));
        QVERIFY(par.seleccionarClave(QStringLiteral("Z9")));
        QCOMPARE(nombres.currentText(), QStringLiteral("Zanjas"));
        if (conHueco) {
            nombres.setCurrentIndex(0);
            QCOMPARE(cifs.currentText(), QString());
        }

        QVERIFY(QFile::remove(base));
        const auto fallo = par.cargarEmpresas(base);
        QVERIFY(!fallo.ok());
        QVERIFY(!fallo.error().isEmpty());
        QCOMPARE(nombres.count(), 0);
        QCOMPARE(cifs.count(), 0);
        QVERIFY(!par.seleccionarPrimera());
    }
};

QTEST_MAIN(TestRegistros)
#include "tst_registros.moc"
