#include "companies/CamposEmpresa.h"
#include "companies/PanelEmpresas.h"
#include "documents/CamposDocumento.h"
#include "documents/PanelDocumentos.h"
#include "equipment/CamposEquipo.h"
#include "equipment/PanelEquipos.h"
#include "personnel/CamposPersona.h"
#include "personnel/PanelPersonal.h"
#include "registers/DisposicionFormulario.h"
#include "tests/support/BaseEmpresas.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/PruebaRegistro.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// One register's form as its field table describes it.
struct Formulario
{
    std::function<PanelRegistro *(const ProgramFolder &)> crear;
    QStringList controles; // every field's control, placed by the builder or by the form itself
    std::vector<CampoColocado> colocados; // the builder's fields, in reading order
};

template <class R>
Formulario formulario(
    const TablaCampos<R> &tabla, std::function<PanelRegistro *(const ProgramFolder &)> crear)
{
    Formulario f {std::move(crear), {}, tabla.colocados()};
    for (const auto &c : tabla.campos())
        if (!c.control.isEmpty())
            f.controles.append(c.control);
    return f;
}

const SitioCampo *sitioDe(const Formulario &f, const QString &control)
{
    for (const CampoColocado &c : f.colocados)
        if (c.control == control)
            return &c.sitio;
    return nullptr;
}

// The caption whose buddy is `campo`, or, for a widget of the register's own making, a widget in
// the same cell (the revision date's box beside its picker).
QLabel *rotuloDe(QWidget *raiz, QWidget *campo)
{
    for (QLabel *l : raiz->findChildren<QLabel *>()) {
        QWidget *b = l->buddy();
        if (!b)
            continue;
        const bool mismaCelda
            = b->parentWidget() == campo->parentWidget() && b->parentWidget() != l->parentWidget();
        if (b == campo || mismaCelda)
            return l;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Formulario)

// Every register's form laid out from its field table: each field of the table is on the form with
// its caption and accessible name, and the Tab key reads the fields in the table's reading order.
class TstDisposicion : public PruebaRegistro<BaseEmpresas>
{
    Q_OBJECT

    void cerrar() override { m_tab.reset(); }

private slots:
    void cadaCampoTieneSuSitioYSuRotulo_data() { registros(); }
    void cadaCampoTieneSuSitioYSuRotulo();
    void tabuladorSigueElOrdenDeLaTabla_data() { registros(); }
    void tabuladorSigueElOrdenDeLaTabla();

private:
    static void registros();
    void abrir(const Formulario &f);

    std::unique_ptr<PanelRegistro> m_tab;
};

void TstDisposicion::registros()
{
    QTest::addColumn<Formulario>("formulario");
    QTest::newRow("empresas") << formulario(camposEmpresa(), [](const ProgramFolder &f) {
        return new PanelEmpresas(VarianteEmpresas::pestanya(), f.workingDatabase());
    });
    QTest::newRow("ficha de empresa")
        << formulario(camposEmpresa().sin(QStringLiteral("clave")), [](const ProgramFolder &f) {
               return new PanelEmpresas(VarianteEmpresas::formulario(), f.workingDatabase());
           });
    QTest::newRow("personal") << formulario(
        camposPersona(), [](const ProgramFolder &f) { return new PanelPersonal(f); });
    for (const VarianteEquipo *v : {&VarianteEquipo::maquinaria(), &VarianteEquipo::mediosAuxiliares()})
        QTest::newRow(qPrintable(v->rotulo)) << formulario(camposEquipo(*v),
            [v](const ProgramFolder &f) { return new PanelEquipos(*v, f.workingDatabase()); });
    QTest::newRow("documentos") << formulario(
        camposDocumento(), [](const ProgramFolder &f) { return new PanelDocumentos(f); });
}

void TstDisposicion::abrir(const Formulario &f)
{
    m_tab.reset(f.crear(m_base->folder()));
    m_tab->resize(m_tab->sizeHint().expandedTo(QSize(1000, 640)));
    m_tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tab.get(), EsperaVentana::ms));
}

void TstDisposicion::cadaCampoTieneSuSitioYSuRotulo()
{
    QFETCH(Formulario, formulario);
    abrir(formulario);
    QList<QRect> ocupados;
    for (const QString &control : formulario.controles) {
        QWidget *w = m_tab->findChild<QWidget *>(control);
        QVERIFY2(w, qPrintable(control + QStringLiteral(": not on the form")));
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(control));
        const SitioCampo *sitio = sitioDe(formulario, control);
        if (sitio && sitio->tipo == SitioCampo::Casilla) {
            QCOMPARE(qobject_cast<QAbstractButton *>(w)->text(), w->accessibleName());
            QCOMPARE(w->accessibleName(), DisposicionFormulario::nombreAccesible(sitio->rotulo));
        } else {
            QLabel *rotulo = rotuloDe(m_tab.get(), w);
            QVERIFY2(rotulo, qPrintable(control + QStringLiteral(": no caption names it")));
            QVERIFY2(!rotulo->text().isEmpty(), qPrintable(control));
            if (sitio) {
                QCOMPARE(rotulo->text(), sitio->rotulo);
                QCOMPARE(w->accessibleName(), DisposicionFormulario::nombreAccesible(sitio->rotulo));
                QCOMPARE(rotulo->isVisibleTo(m_tab.get()), !sitio->oculto);
            }
        }
        if (sitio && sitio->oculto) {
            QVERIFY2(!w->isVisibleTo(m_tab.get()), qPrintable(control));
            continue;
        }
        // On the form, inside it, and over no other field (a picker hidden in view mode shows
        // its cell).
        QWidget *visto = w->isVisibleTo(m_tab.get()) ? w : w->parentWidget();
        const QRect r(visto->mapTo(m_tab.get(), QPoint(0, 0)), visto->size());
        QVERIFY2(!r.isEmpty() && m_tab->rect().contains(r), qPrintable(control));
        for (const QRect &otro : qAsConst(ocupados))
            QVERIFY2(!otro.intersects(r), qPrintable(control + QStringLiteral(": over another field")));
        ocupados.append(r);
    }
}

void TstDisposicion::tabuladorSigueElOrdenDeLaTabla()
{
    QFETCH(Formulario, formulario);
    abrir(formulario);
    QStringList esperado;
    for (const CampoColocado &c : formulario.colocados)
        esperado.append(c.control);
    QVERIFY(!esperado.isEmpty());

    // The fields as the Tab key meets them, once round the whole window.
    QStringList visto;
    QWidget *w = m_tab.get();
    do {
        if (esperado.contains(w->objectName()) && !visto.contains(w->objectName()))
            visto.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != m_tab.get());
    QCOMPARE(visto, esperado);
}

QTEST_MAIN(TstDisposicion)
#include "tst_disposicion.moc"
