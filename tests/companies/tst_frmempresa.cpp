/*
 * Drives the standalone frmEmpresa window through controls found by object name, covering where it
 * differs from the companies tab. It has no key field or key column, shows a pair of read-only
 * worker counts, stores no key when adding but keeps the stored key when editing, and hides itself
 * on btnsalir. m_base and m_prompter come from PruebaRegistro, and cerrar destroys the form. Each
 * case seeds rows first, then abrir builds, shows and activates the window before any click.
 */
#include "companies/PanelEmpresas.h"
#include "companies/frmEmpresa.h"
#include "platform/FlexGrid.h"
#include "tests/support/BaseEmpresas.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/Manejo.h"
#include "tests/support/PruebaRegistro.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

// The standalone company form shares the tab's panel; these cases cover what it does differently.
class TstFrmEmpresa : public PruebaRegistro<BaseEmpresas>
{
    Q_OBJECT

    void cerrar() override { m_form.reset(); }

private slots:
    void ventanaYRejillaSinClave();
    void contadores();
    void sinEmpresasContadoresVacios();
    void altaSinClaveYEdicionConservaLaClave();
    void expulsionesNoHaceNada();
    void salirCierraSoloLaVentana();
    void busquedaPorCodigoDeTecla();

private:
    // The window is made active and awaited because typing, clicking and focus checks act on the
    // active window.
    void abrir()
    {
        m_form = std::make_unique<frmEmpresa>(m_base->folder());
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowActive(m_form.get(), EsperaVentana::ms));
    }
    // Every control is reached by object name, so renaming one in the form breaks these lookups.
    template <class T> T *w(const char *nombre) const { return Manejo::control<T>(m_form.get(), nombre); }
    QString texto(const char *nombre) const { return w<QLineEdit>(nombre)->text(); }
    void teclea(const char *nombre, const QString &t) const { Manejo::teclea(m_form.get(), nombre, t); }
    void pulsa(const char *boton) const { Manejo::pulsa(m_form.get(), boton); }

    std::unique_ptr<frmEmpresa> m_form;
};

// The grid has 11 columns with the affiliation number last, one header row plus the seeded
// company, and no TextB1Clave. The form opens in view mode showing the first company.
void TstFrmEmpresa::ventanaYRejillaSinClave()
{
    QVERIFY(m_base->empresa("A1", "Uno", "01AAAAAAAAA"));
    abrir();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Control empresas / T. Autónomos"));
    FlexGrid *g = w<FlexGrid>("MSFlexGrid1");
    QCOMPARE(g->Cols(), 11);
    QCOMPARE(g->TextMatrix(0, 10), QStringLiteral("Afiliación S.S"));
    QCOMPARE(g->Rows(), 2);
    QVERIFY(!m_form->findChild<QLineEdit *>("TextB1Clave"));
    QComboBox *modalidad = w<QComboBox>("CmbModalidad");
    QCOMPARE(modalidad->count(), 6);
    QCOMPARE(modalidad->itemText(5), QStringLiteral("Empresa trabajo temporal"));
    QCOMPARE(w<QComboBox>("TextPoblacion")->count(), 53);
    QVERIFY(m_form->modos().modoVisualizacion);
    QCOMPARE(texto("TextCif"), QStringLiteral("A1"));
}

// A1 has four workers, one of them with the third argument set. The counts follow the selected
// grid row, so row 2 (A2) shows zeros. In edit mode the two count boxes stay read-only while the
// name becomes editable.
void TstFrmEmpresa::contadores()
{
    QVERIFY(m_base->empresa("A1", "Cuatro"));
    QVERIFY(m_base->empresa("A2", "Ninguno"));
    QVERIFY(m_base->trabajador("A1", "1", true));
    for (const char *dni : {"2", "3", "4"})
        QVERIFY(m_base->trabajador("a1", QLatin1String(dni)));
    abrir();
    QCOMPARE(texto("TextRecursos"), QStringLiteral("1"));
    QCOMPARE(texto("TextTrabajadores"), QStringLiteral("4"));
    w<FlexGrid>("MSFlexGrid1")->setRow(2);
    QCOMPARE(texto("TextRecursos"), QStringLiteral("0"));
    QCOMPARE(texto("TextTrabajadores"), QStringLiteral("0"));
    pulsa("btneditar");
    QVERIFY(w<QLineEdit>("TextRecursos")->isReadOnly());
    QVERIFY(w<QLineEdit>("TextTrabajadores")->isReadOnly());
    QVERIFY(!w<QLineEdit>("TextNombre")->isReadOnly());
}

// With no company the count boxes are empty rather than "0", and printing asks for a selection
// first.
void TstFrmEmpresa::sinEmpresasContadoresVacios()
{
    abrir();
    QCOMPARE(texto("TextRecursos"), QString());
    QCOMPARE(texto("TextTrabajadores"), QString());
    pulsa("btnimprimir");
    QCOMPARE(m_prompter->texts(), QStringList {"Debe de introducir un elemento"});
}

void TstFrmEmpresa::altaSinClaveYEdicionConservaLaClave()
{
    QVERIFY(m_base->empresa("A1", "Uno", "01AAAAAAAAA"));
    abrir();
    // In add and edit mode btneliminar is the accept button. The lower-case "a1" is refused as a
    // duplicate of A1, and after retyping "B2" the new row is stored with a NULL key.
    QSignalSpy modificado(m_form.get(), &frmEmpresa::modificado);
    pulsa("btnanyadir");
    teclea("TextCif", "a1");
    teclea("TextNombre", "Repetida");
    pulsa("btneliminar");
    QCOMPARE(
        m_prompter->texts(), QStringList {"Atención la empresa ya existe debe de teclear un cif distinto"});
    teclea("TextCif", "B2");
    pulsa("btneliminar");
    QCOMPARE(m_base->columna("cif"), (QStringList {"A1", "B2"}));
    QCOMPARE(m_base->columna("clave"), (QStringList {"01AAAAAAAAA", "<null>"}));

    m_prompter->clear();
    pulsa("btneditar");
    teclea("TextNombre", "Uno editada");
    // The Ok answer is queued before the click that asks for confirmation. The edit keeps A1's
    // stored key, and modificado fires once per stored change, two in all.
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminar");
    QCOMPARE(m_prompter->texts(),
        QStringList {"Atención va a editar la empresa seleccionado. Confirma la modificación de los datos"});
    QCOMPARE(m_base->columna("nombre"), (QStringList {"Uno editada", "Repetida"}));
    QCOMPARE(m_base->columna("clave"), (QStringList {"01AAAAAAAAA", "<null>"}));
    QCOMPARE(modificado.count(), 2);
}

// btnAccesos has no effect here: no message, no change of mode and no signal.
void TstFrmEmpresa::expulsionesNoHaceNada()
{
    QVERIFY(m_base->empresa("A1", "Uno"));
    abrir();
    QSignalSpy modificado(m_form.get(), &frmEmpresa::modificado);
    pulsa("btnAccesos");
    QCOMPARE(m_prompter->texts(), QStringList());
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->modos().modoVisualizacion);
    QCOMPARE(modificado.count(), 0);
}

// The first btnsalir only leaves add mode. A second one, in view mode, hides the window. Neither
// shows a message.
void TstFrmEmpresa::salirCierraSoloLaVentana()
{
    abrir();
    pulsa("btnanyadir");
    pulsa("btnsalir");
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->modos().modoVisualizacion);
    pulsa("btnsalir");
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_prompter->texts(), QStringList());
}

// TextCifBusquedaEmpresa takes a key code. 65 leaves the box and the selection as they are. 13
// runs the search, clears the box and shows the matching company.
void TstFrmEmpresa::busquedaPorCodigoDeTecla()
{
    QVERIFY(m_base->empresa("A1", "Uno"));
    QVERIFY(m_base->empresa("A2", "Dos"));
    abrir();
    w<QLineEdit>("TextCifBusqueda")->setText("A2");
    m_form->TextCifBusquedaEmpresa(65);
    QCOMPARE(texto("TextCifBusqueda"), QStringLiteral("A2"));
    m_form->TextCifBusquedaEmpresa(13);
    QCOMPARE(texto("TextCifBusqueda"), QString());
    QCOMPARE(texto("TextNombre"), QStringLiteral("Dos"));
    QCOMPARE(m_prompter->texts(), QStringList());
}

// Needs a full QApplication because the form is shown.
QTEST_MAIN(TstFrmEmpresa)
#include "tst_frmempresa.moc"
