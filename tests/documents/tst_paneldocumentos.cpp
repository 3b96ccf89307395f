/*
 * Drives PanelDocumentos, the documents tab, by object name through Manejo's pulsa and teclea. It
 * runs over a BaseDocumentos working database and a ScriptedPrompter that PruebaRegistro provides
 * for each case as m_base and m_prompter. prepararCaso seeds two companies, and each case then
 * seeds its own documents and links and only afterwards calls abrir, since the tab reads the
 * database as it opens. The checks combine three views: the messages recorded with their icon and
 * title, the rows left in the database, and the tab's state, which covers its visible buttons,
 * boxes, grid rows, focus, the count of modificado signals and the identifiers passed to imprimir.
 */
#include "BaseDocumentos.h"
#include "documents/PanelDocumentos.h"
#include "platform/FlexGrid.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/Manejo.h"
#include "tests/support/PruebaRegistro.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace Manejo;

namespace {
// These texts and titles must match what the prompter records, compared exactly.
const QString kInfo = QStringLiteral("Información");
const QString kErrores = QStringLiteral("Gestión de errores");
const QString kNoEncontrado = QStringLiteral("Elemento no encontrado");
const QString kConfirmarEdicion
    = QStringLiteral("Atención va a editar el documento seleccionado. Confirma la modificación de los datos");
const QString kConfirmarEliminacion = QStringLiteral(
    "Atención va a eliminar el documento seleccionado. Confirma la eliminación de los datos");

// This builds the refusal for an identifier that starts with another element type's prefix, where
// tipo names that type, such as un taller.
QString formato(const QString &tipo)
{
    return QStringLiteral(
        "Atención la identificación tiene el formato de %1 teclee un identificador distinto "
        "para el documento")
        .arg(tipo);
}
} // namespace

// The "Documentación Aportada" tab driven as a user drives it, over a real working database.
class TestPanelDocumentos : public PruebaRegistro<BaseDocumentos>
{
    Q_OBJECT

    void prepararCaso() override;
    // Destroys the tab so that none of its widgets or connections outlive the case.
    void cerrar() override { m_tab.reset(); }

private slots:
    void addCompletesTheIdentifierOrRefusesIt_data();
    void addCompletesTheIdentifierOrRefusesIt();
    void addRefusalsComeInTheirOrder_data();
    void addRefusalsComeInTheirOrder();
    void failedAddKeepsTheModeAndTheTypingAndMarksNothing();
    void uncheckedIdentifierSaysWhyAndStoresNothing();
    void cancelledAddWritesNothing();
    void editRewritesTheRowOrRefusesAnotherDocumentsIdentifier_data();
    void editRewritesTheRowOrRefusesAnotherDocumentsIdentifier();
    void editOfAVanishedDocumentSaysSoAndReturnsToView();
    void deleteAsksAndRemovesTheDocumentWithEveryLink();
    void searchFindsAnyCompanysDocument_data();
    void searchFindsAnyCompanysDocument();
    void searchShowsTheRevisionDateInEveryStoredForm_data();
    void searchShowsTheRevisionDateInEveryStoredForm();
    void searchOfADocumentOfAGoneCompanyLeavesTheTab();
    void unreadableGridSaysWhy();
    void printNeedsARowAndPassesTheWholeIdentifier();
    void newProjectLeavesNothingOfThePreviousOneWithinReach();
    void modesShowTheirOwnButtonsAndLockTheSearch();
    void cifListIsLockedLikeEveryLockedBox();
    void tabKeyFollowsReadingOrder_data();
    void tabKeyFollowsReadingOrder();

private:
    // Opens the tab with the companies and documents seeded so far, first company chosen.
    void abrir();
    void anyadir(const QString &tecleado, const QString &nombre = QStringLiteral("Seguro"));
    QStringList filas() const;
    QString texto(const char *nombre) const;

    // The tab is recreated by each abrir, and its signals feed the two counters below.
    std::unique_ptr<PanelDocumentos> m_tab;
    // Counts emissions of Pestanya::modificado, one for each saved change in these cases.
    int m_modificados = 0;
    // Holds the identifiers the tab passed to imprimir, in order.
    QStringList m_impresos;
};

// Two companies to link documents to, nothing counted or printed yet.
void TestPanelDocumentos::prepararCaso()
{
    PruebaRegistro::prepararCaso();
    m_modificados = 0;
    m_impresos.clear();
    // A1 is inserted first, so it is the company abrir finds chosen, and B2 takes combo position
    // 1.
    QVERIFY(m_base->empresa(QStringLiteral("A1"), QStringLiteral("Andamios")));
    QVERIFY(m_base->empresa(QStringLiteral("B2"), QStringLiteral("Bombeos")));
}

void TestPanelDocumentos::abrir()
{
    m_tab = std::make_unique<PanelDocumentos>(m_base->folder());
    // The signals are connected before cargar, so a signal emitted while loading is counted too.
    connect(m_tab.get(), &Pestanya::modificado, this, [this] { ++m_modificados; });
    connect(m_tab.get(), &PanelDocumentos::imprimir, this, [this](const QString &id) { m_impresos << id; });
    m_tab->resize(900, 640);
    m_tab->show();
    // This waits for exposure so that clicks, focus and visibility checks act on a mapped window.
    // cargar then reads whatever the case seeded.
    QVERIFY(QTest::qWaitForWindowExposed(m_tab.get(), EsperaVentana::ms));
    m_tab->cargar();
    m_tab->activar();
}

// The identifier goes in exactly as typed, and the tab decides its stored form.
void TestPanelDocumentos::anyadir(const QString &tecleado, const QString &nombre)
{
    pulsa(m_tab.get(), QStringLiteral("btnanyadirempresa"));
    teclea(m_tab.get(), QStringLiteral("TextIdEmpresa"), tecleado);
    teclea(m_tab.get(), QStringLiteral("TextDocEmpresa"), nombre);
    pulsa(m_tab.get(), QStringLiteral("btnaceptaranyadirempresa"));
}

// "id|nombre|observaciones" of every data row.
QStringList TestPanelDocumentos::filas() const
{
    QStringList out;
    // Grid row 0 is the header, and columns 1 to 3 hold the id, name and observations.
    const FlexGrid *g = m_tab->MSFlexGridDOC;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2) + QLatin1Char('|')
                + g->TextMatrix(r, 3);
    return out;
}

QString TestPanelDocumentos::texto(const char *nombre) const
{
    // Controls are looked up by object name. A missing control, or one of another kind, gives <no
    // control>, which no expected text matches.
    QWidget *w = m_tab->findChild<QWidget *>(QLatin1String(nombre));
    if (auto *le = qobject_cast<QLineEdit *>(w))
        return le->text();
    if (auto *te = qobject_cast<QPlainTextEdit *>(w))
        return te->toPlainText();
    return QStringLiteral("<no control>");
}

void TestPanelDocumentos::addCompletesTheIdentifierOrRefusesIt_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("guardado"); // "" when refused
    QTest::addColumn<QString>("mensaje");
    // The stored form adds do unless the text already starts with a lowercase do, so DO12 becomes
    // doDO12. Other types' prefixes are refused only in lowercase, so MQ1 is stored as doMQ1.
    QTest::newRow("plain text") << "12"
                                << "do12"
                                << "";
    QTest::newRow("own prefix kept") << "do12"
                                     << "do12"
                                     << "";
    QTest::newRow("own prefix with other case") << "DO12"
                                                << "doDO12"
                                                << "";
    QTest::newRow("foreign prefix with other case") << "MQ1"
                                                    << "doMQ1"
                                                    << "";
    QTest::newRow("one character") << "x"
                                   << "dox"
                                   << "";
    QTest::newRow("fifteen characters") << "abcdefghijklmno"
                                        << "doabcdefghijklmno"
                                        << "";
    // Each foreign prefix gets one refusal row, typed with a trailing 1.
    const QList<QPair<QString, QString>> ajenos = {{"mq", "una máquina"}, {"pc", "una protección colectiva"},
        {"ei", "una extinción de incendios"}, {"pa", "un primer auxilio"}, {"ac", "un acopio"},
        {"se", "una señalización"}, {"sh", "un servicio higiénico"}, {"al", "un almacén"},
        {"ta", "un taller"}, {"ma", "un medio auxiliar"}};
    for (const auto &[prefijo, tipo] : ajenos)
        QTest::addRow("refused %s", qPrintable(prefijo))
            << prefijo + QStringLiteral("1") << "" << formato(tipo);
}

void TestPanelDocumentos::addCompletesTheIdentifierOrRefusesIt()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, guardado);
    QFETCH(QString, mensaje);
    abrir();
    anyadir(tecleado);
    // A refusal leaves focus on the identifier box and the tab in add mode, with nothing stored
    // and nothing signalled.
    if (guardado.isEmpty()) {
        QCOMPARE(m_prompter->texts(), QStringList {mensaje});
        QCOMPARE(m_prompter->shown.first().icon, Prompter::Information);
        QCOMPARE(m_prompter->shown.first().title, kInfo);
        QCOMPARE(foco(), QStringLiteral("TextIdEmpresa"));
        QVERIFY(m_tab->btnaceptaranyadirempresa->isVisible()); // still adding
        QCOMPARE(m_base->ids(), QStringList());
        QCOMPARE(m_modificados, 0);
        return;
    }
    QCOMPARE(m_prompter->texts(), QStringList());
    QCOMPARE(m_base->ids(), QStringList {guardado});
    // The new document is linked only to the chosen company, A1.
    QCOMPARE(m_base->enlaces(), QStringList {QStringLiteral("A1:") + guardado});
    // A new document carries the day it was entered as its revision date.
    QCOMPARE(m_base->valor(guardado, QStringLiteral("tiene_fecha_ultima_revision")), QStringLiteral("1"));
    QVERIFY(m_base->valor(guardado, QStringLiteral("fecha_ultima_revision"))
                .startsWith(QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(m_modificados, 1);
    // Its name shows in the grid with empty observations, and the tab is back in view mode.
    QCOMPARE(filas(), QStringList {guardado + QStringLiteral("|Seguro|")});
    QVERIFY(m_tab->btnanyadirempresa->isVisible());
    // The id box shows the stored id without its two-letter prefix: do12 shows 12, and doDO12
    // shows DO12.
    QCOMPARE(texto("TextIdEmpresa"), guardado.mid(2));
}

void TestPanelDocumentos::addRefusalsComeInTheirOrder_data()
{
    QTest::addColumn<bool>("sinEmpresas");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    // Refusals follow this order. A company must be chosen before the identifier is looked at, so
    // with none this message comes even though mq1 would be refused for its prefix. 7 becomes do7,
    // which matches Do7 without case although only B2 links it, so identifiers are unique across
    // every company.
    QTest::newRow("no company") << true << "mq1"
                                << "Atención debe de seleccionar una empresa existente"
                                << "CmbempresasD";
    QTest::newRow("empty identifier") << false << ""
                                      << "Atención el campo identificación no puede estar vacío"
                                      << "TextIdEmpresa";
    QTest::newRow("taken by another company") << false << "7"
                                              << "Atención la identificación del documento ya existe debe de "
                                                 "teclear una identificación distinta"
                                              << "TextIdEmpresa";
}

void TestPanelDocumentos::addRefusalsComeInTheirOrder()
{
    QFETCH(bool, sinEmpresas);
    QFETCH(QString, tecleado);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    if (sinEmpresas)
        QVERIFY(m_base->run(QStringLiteral("DELETE FROM empresa")));
    QVERIFY(m_base->documento(QStringLiteral("Do7")));
    QVERIFY(m_base->enlace(QStringLiteral("B2"), QStringLiteral("Do7")));
    abrir();
    anyadir(tecleado);
    QCOMPARE(m_prompter->texts(), QStringList {mensaje});
    QCOMPARE(m_prompter->shown.first().title, kInfo);
    // Focus goes to the box the message is about, either the company combo or the identifier box.
    QCOMPARE(Manejo::foco(), foco);
    QCOMPARE(m_base->ids(), QStringList {QStringLiteral("Do7")});
    // The tab stays in add mode after each refusal.
    QVERIFY(m_tab->btncancelaranyadirempresa->isVisible());
}

void TestPanelDocumentos::failedAddKeepsTheModeAndTheTypingAndMarksNothing()
{
    // Link writes fail, so the store rejects the add after the identifier check has passed.
    QVERIFY(m_base->enlacesFallan());
    abrir();
    anyadir(QStringLiteral("5"), QStringLiteral("Póliza"));
    // The failure is reported as critical under the prompter's default title, and the typed text
    // stays for another try.
    QCOMPARE(m_prompter->texts(), QStringList {QStringLiteral("Imposible añadir el documento")});
    QCOMPARE(m_prompter->shown.first().icon, Prompter::Critical);
    QCOMPARE(m_prompter->shown.first().title, Prompter::defaultTitle());
    QCOMPARE(m_modificados, 0);
    QCOMPARE(m_base->ids(), QStringList());
    QVERIFY(m_tab->btnaceptaranyadirempresa->isVisible());
    QCOMPARE(texto("TextIdEmpresa"), QStringLiteral("5"));
    QCOMPARE(texto("TextDocEmpresa"), QStringLiteral("Póliza"));
}

// An identifier the database could not check is refused with a Spanish reason before the
// database's words, never taken as free; what was typed stays.
void TestPanelDocumentos::uncheckedIdentifierSaysWhyAndStoresNothing()
{
    abrir();
    // The table is renamed after abrir, so the tab opens normally and only the identifier check at
    // accept finds no documents table.
    QVERIFY(m_base->run(QStringLiteral("ALTER TABLE documentos RENAME TO documentos_antes")));
    anyadir(QStringLiteral("5"), QStringLiteral("Póliza"));
    // Exactly one message comes, because the failed check stops the add before any write.
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(m_prompter->shown.first().icon, Prompter::Critical);
    QCOMPARE(m_prompter->shown.first().title, QStringLiteral("Gestión de errores"));
    const QString dicho = m_prompter->shown.first().text;
    QVERIFY2(dicho.startsWith(QStringLiteral("No se ha podido comprobar si la identificación ya existe: ")),
        qPrintable(dicho));
    QVERIFY2(dicho.contains(QStringLiteral("no such table: documentos")), qPrintable(dicho));
    QCOMPARE(m_modificados, 0);
    QCOMPARE(m_base->enlaces(), QStringList());
    QVERIFY(m_tab->btnaceptaranyadirempresa->isVisible());
    QCOMPARE(texto("TextIdEmpresa"), QStringLiteral("5"));
    QCOMPARE(texto("TextDocEmpresa"), QStringLiteral("Póliza"));
}

void TestPanelDocumentos::cancelledAddWritesNothing()
{
    QVERIFY(m_base->documento(QStringLiteral("do1"), QStringLiteral("Contrato")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    abrir();
    pulsa(m_tab.get(), QStringLiteral("btnanyadirempresa"));
    // Entering add mode empties the name box.
    QCOMPARE(texto("TextDocEmpresa"), QString());
    teclea(m_tab.get(), QStringLiteral("TextIdEmpresa"), QStringLiteral("9"));
    pulsa(m_tab.get(), QStringLiteral("btncancelaranyadirempresa"));
    QCOMPARE(m_base->ids(), QStringList {QStringLiteral("do1")});
    QCOMPARE(m_modificados, 0);
    // Cancelling shows the selected row again: do1 appears as 1, with its name.
    QCOMPARE(texto("TextIdEmpresa"), QStringLiteral("1"));
    QCOMPARE(texto("TextDocEmpresa"), QStringLiteral("Contrato"));
}

void TestPanelDocumentos::editRewritesTheRowOrRefusesAnotherDocumentsIdentifier_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("mensajes");
    QTest::addColumn<QStringList>("ids");
    const QString confirmacion = kConfirmarEdicion;
    // This text is compared exactly, including its two spaces and its line break.
    const QString otro
        = QStringLiteral("No se puede editar el registro seleccionado porque la  identificación "
                         "\r\npertenece a otro documento");
    // Typed text goes through the same prefixing as an add. AB gives doAB, the document's own id,
    // which is accepted, and an empty box gives the bare prefix do. ab gives doab, which differs
    // from doAB only in case and is still refused as another document's. A foreign prefix is
    // refused after the confirmation.
    QTest::newRow("same identifier") << "AB" << int(Prompter::Ok) << QStringList {confirmacion}
                                     << QStringList {"doAB", "do2"};
    QTest::newRow("new identifier") << "77" << int(Prompter::Ok) << QStringList {confirmacion}
                                    << QStringList {"do77", "do2"};
    QTest::newRow("empty box gives do")
        << "" << int(Prompter::Ok) << QStringList {confirmacion} << QStringList {"do", "do2"};
    QTest::newRow("another document's")
        << "2" << int(Prompter::Ok) << QStringList {confirmacion, otro} << QStringList {"doAB", "do2"};
    QTest::newRow("only the case differs")
        << "ab" << int(Prompter::Ok) << QStringList {confirmacion, otro} << QStringList {"doAB", "do2"};
    QTest::newRow("foreign prefix") << "ta3" << int(Prompter::Ok)
                                    << QStringList {confirmacion, formato("un taller")}
                                    << QStringList {"doAB", "do2"};
    QTest::newRow("cancelled") << "77" << int(Prompter::Cancel) << QStringList {confirmacion}
                               << QStringList {"doAB", "do2"};
}

void TestPanelDocumentos::editRewritesTheRowOrRefusesAnotherDocumentsIdentifier()
{
    QFETCH(QString, tecleado);
    QFETCH(int, respuesta);
    QFETCH(QStringList, mensajes);
    QFETCH(QStringList, ids);
    QVERIFY(
        m_base->run(QStringLiteral("INSERT INTO documentos (id, nombre, estado, tiene_fecha_ultima_revision) "
                                   "VALUES ('doAB', 'Viejo', 'Entregado', 0)")));
    QVERIFY(m_base->documento(QStringLiteral("do2")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("doAB")));
    QVERIFY(m_base->enlace(QStringLiteral("B2"), QStringLiteral("do2")));
    abrir();
    // Row 1 is doAB, A1's only document.
    m_tab->MSFlexGridDOC->setRow(1);
    pulsa(m_tab.get(), QStringLiteral("btneditardocumentoempresa"));
    // Edit mode shows the id without do.
    QCOMPARE(texto("TextIdEmpresa"), QStringLiteral("AB"));
    teclea(m_tab.get(), QStringLiteral("TextIdEmpresa"), tecleado);
    teclea(m_tab.get(), QStringLiteral("TextDocEmpresa"), QStringLiteral("Nuevo nombre"));
    // This answers the confirmation that accepting the edit asks first.
    m_prompter->answer(respuesta);
    pulsa(m_tab.get(), QStringLiteral("btnacepediciondocumentoempresa"));
    QCOMPARE(m_prompter->texts(), mensajes);
    // The confirmation carries no icon.
    QCOMPARE(m_prompter->shown.first().icon, Prompter::NoIcon);
    QCOMPARE(m_prompter->shown.first().title, Prompter::defaultTitle());
    QCOMPARE(m_base->ids(), ids);
    // The edit counts as saved when the stored ids changed, or when only the confirmation came and
    // was accepted. With 77 the ids become do77, so it is saved. With 2 the ids stay and a second
    // message came, so it is not saved. In the cancelled case one message came but was answered
    // Cancel, so it is not saved either.
    const bool guardado
        = ids.first() != QStringLiteral("doAB") || (mensajes.size() == 1 && respuesta == Prompter::Ok);
    QCOMPARE(m_modificados, guardado ? 1 : 0);
    // The accept button stays visible, still in edit mode, whenever nothing was saved.
    QCOMPARE(m_tab->btnacepediciondocumentoempresa->isVisible(), !guardado);
    if (guardado) {
        QCOMPARE(m_base->valor(ids.first(), QStringLiteral("nombre")), QStringLiteral("Nuevo nombre"));
        QCOMPARE(m_base->valor(ids.first(), QStringLiteral("estado")), QStringLiteral("Entregado"));
        // A1's link follows the new id.
        QCOMPARE(m_base->enlaces().first(), QStringLiteral("A1:") + ids.first());
        QCOMPARE(filas(), QStringList {ids.first() + QStringLiteral("|Nuevo nombre|")});
    } else {
        QCOMPARE(m_base->valor(QStringLiteral("doAB"), QStringLiteral("nombre")), QStringLiteral("Viejo"));
    }
}

void TestPanelDocumentos::editOfAVanishedDocumentSaysSoAndReturnsToView()
{
    QVERIFY(m_base->documento(QStringLiteral("do1")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    abrir();
    m_tab->MSFlexGridDOC->setRow(1);
    pulsa(m_tab.get(), QStringLiteral("btneditardocumentoempresa"));
    // Every link is deleted after edit mode is entered, so accepting finds nothing to edit.
    QVERIFY(m_base->run(QStringLiteral("DELETE FROM empresa_documento")));
    pulsa(m_tab.get(), QStringLiteral("btnacepediciondocumentoempresa"));
    // The confirmation still comes first, and the refusal is critical under the errors title.
    QCOMPARE(m_prompter->texts(),
        (QStringList {kConfirmarEdicion, QStringLiteral("No se puede editar el registro seleccionado")}));
    QCOMPARE(m_prompter->shown.last().icon, Prompter::Critical);
    QCOMPARE(m_prompter->shown.last().title, kErrores);
    QCOMPARE(m_modificados, 0);
    QVERIFY(m_tab->btneditardocumentoempresa->isVisible());
    // The tab is back in view mode, and the reloaded grid is empty because A1 has no link left.
    QCOMPARE(filas(), QStringList());
}

void TestPanelDocumentos::deleteAsksAndRemovesTheDocumentWithEveryLink()
{
    QVERIFY(m_base->documento(QStringLiteral("do1"), QStringLiteral("Contrato")));
    QVERIFY(m_base->documento(QStringLiteral("do2"), QStringLiteral("Póliza")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do2")));
    QVERIFY(m_base->enlace(QStringLiteral("B2"), QStringLiteral("do1")));
    abrir();
    // Row 1 is do1, A1's first link, which B2 also links.
    m_tab->MSFlexGridDOC->setRow(1);
    // The Cancel answer covers the first confirmation only; the removal that follows shows the
    // second one was accepted.
    m_prompter->answer(Prompter::Cancel);
    pulsa(m_tab.get(), QStringLiteral("btneliminardocumentoempresa"));
    QCOMPARE(m_base->ids().size(), 2);
    QCOMPARE(m_modificados, 0);

    pulsa(m_tab.get(), QStringLiteral("btneliminardocumentoempresa"));
    QCOMPARE(m_prompter->texts(), (QStringList {kConfirmarEliminacion, kConfirmarEliminacion}));
    QCOMPARE(m_base->ids(), QStringList {QStringLiteral("do2")});
    // B2's link to do1 is removed as well.
    QCOMPARE(m_base->enlaces(), QStringList {QStringLiteral("A1:do2")});
    QCOMPARE(m_modificados, 1);
    QCOMPARE(filas(), QStringList {QStringLiteral("do2|Póliza|")});
    // The remaining row, do2, becomes the selection.
    QCOMPARE(texto("TextDocEmpresa"), QStringLiteral("Póliza"));
}

void TestPanelDocumentos::searchFindsAnyCompanysDocument_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("idMostrado");
    QTest::addColumn<QString>("caja"); // the search box afterwards
    // The search looks across companies. do12 is linked to B2, so the company switches and row 2
    // is selected, since B2 lists do5 first. DOX1 becomes doDOX1 and is found without case as
    // doDoX1, but no grid row is selected for it and the id box shows doDOX1. do99 has no link and
    // is not found, and only a lowercase mq is refused for its prefix. In every row here the
    // search box ends empty.
    QTest::newRow("another company's, typed bare") << "12"
                                                   << ""
                                                   << "Bombeos" << 2 << "12"
                                                   << "";
    QTest::newRow("typed with its prefix") << "do12"
                                           << ""
                                           << "Bombeos" << 2 << "12"
                                           << "";
    QTest::newRow("other case: found, no row") << "DOX1"
                                               << ""
                                               << "Andamios" << 1 << "doDOX1"
                                               << "";
    QTest::newRow("no link") << "99"
                             << "Elemento no encontrado"
                             << "Andamios" << 1 << "1"
                             << "";
    QTest::newRow("machine prefix") << "mq1" << formato("una máquina") << "Andamios" << 1 << "1"
                                    << "";
    QTest::newRow("machine prefix in capitals") << "MQ1"
                                                << "Elemento no encontrado"
                                                << "Andamios" << 1 << "1"
                                                << "";
}

void TestPanelDocumentos::searchFindsAnyCompanysDocument()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, mensaje);
    QFETCH(QString, empresa);
    QFETCH(int, fila);
    QFETCH(QString, idMostrado);
    QFETCH(QString, caja);
    QVERIFY(m_base->documento(QStringLiteral("do1"), QStringLiteral("Contrato")));
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO documentos (id, nombre, estado, situacion) "
                                       "VALUES ('do12', 'Seguro', 'Vigente', 'Archivado')")));
    QVERIFY(m_base->documento(QStringLiteral("doDoX1"), QStringLiteral("Plan")));
    QVERIFY(m_base->documento(QStringLiteral("do99")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    // B2's link to do5 is stored before its document exists.
    QVERIFY(m_base->enlace(QStringLiteral("B2"), QStringLiteral("do5")));
    QVERIFY(m_base->enlace(QStringLiteral("B2"), QStringLiteral("do12")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("doDoX1")));
    abrir();
    QVERIFY(m_base->documento(QStringLiteral("do5"))); // after the grid: B2's first row is real
    teclea(m_tab.get(), QStringLiteral("TextIdBusquedaEmpresa"), tecleado);
    pulsa(m_tab.get(), QStringLiteral("btnbuscarempresa"));
    QCOMPARE(m_prompter->texts(), mensaje.isEmpty() ? QStringList() : QStringList {mensaje});
    QCOMPARE(m_tab->CmbempresasD->currentText(), empresa);
    QCOMPARE(m_tab->MSFlexGridDOC->Row(), fila);
    QCOMPARE(texto("TextIdEmpresa"), idMostrado);
    QCOMPARE(texto("TextIdBusquedaEmpresa"), caja);
    // Only the bare-identifier case checks every box filled from the found document.
    if (tecleado == QStringLiteral("12")) {
        QCOMPARE(m_tab->CmbcifD->currentText(), QStringLiteral("B2"));
        QCOMPARE(texto("TextDocEmpresa"), QStringLiteral("Seguro"));
        QCOMPARE(texto("TextEstEmpresa"), QStringLiteral("Vigente"));
        QCOMPARE(texto("TextSitEmpresa"), QStringLiteral("Archivado"));
    }
}

void TestPanelDocumentos::searchShowsTheRevisionDateInEveryStoredForm_data()
{
    QTest::addColumn<QVariant>("guardada");
    QTest::addColumn<QDateTime>("fecha");
    const QDate dia(2025, 5, 6);
    // The same day is stored in five forms: ISO text, an integer serial day, a serial with a
    // fraction (.5 is noon), text with a space and a time, and the zero date. The zero date shows
    // no date even though its flag is 1.
    QTest::newRow("as this tab writes it") << QVariant("2025-05-06T00:00:00.000") << dia.startOfDay();
    QTest::newRow("serial day of a converted file") << QVariant(45783) << dia.startOfDay();
    QTest::newRow("serial day and time") << QVariant("45783.5") << QDateTime(dia, QTime(12, 0));
    QTest::newRow("as the workers write it")
        << QVariant("2025-05-06 12:00:00") << QDateTime(dia, QTime(12, 0));
    QTest::newRow("zero date") << QVariant("1899-12-30") << QDateTime();
}

// Whatever form a file holds the revision date in, the found document shows its day.
void TestPanelDocumentos::searchShowsTheRevisionDateInEveryStoredForm()
{
    QFETCH(QVariant, guardada);
    QFETCH(QDateTime, fecha);
    // The date is bound as a QVariant, so the integer row binds an integer and the others bind
    // text.
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO documentos (id, nombre, fecha_ultima_revision, "
                                       "tiene_fecha_ultima_revision) VALUES ('do3', 'Seguro', ?, 1)"),
        {guardada}));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do3")));
    abrir();
    teclea(m_tab.get(), QStringLiteral("TextIdBusquedaEmpresa"), QStringLiteral("3"));
    pulsa(m_tab.get(), QStringLiteral("btnbuscarempresa"));
    QCOMPARE(m_prompter->texts(), QStringList());
    QCOMPARE(texto("TextDocEmpresa"), QStringLiteral("Seguro"));
    // The expected text is empty when there is no date, the short locale date when the time is
    // midnight, and otherwise the short date and time; 45783.5 gives the date with noon.
    const QString mostrada = !fecha.isValid() ? QString()
        : fecha.time() == QTime(0, 0)         ? QLocale().toString(fecha.date(), QLocale::ShortFormat)
                                              : QLocale().toString(fecha, QLocale::ShortFormat);
    // This ensures a valid date never leads to an empty expected text.
    QVERIFY(fecha.isValid() == !mostrada.isEmpty());
    QCOMPARE(texto("TextFechaUltimaRevisionEmpresa"), mostrada);
}

// The company was deleted outside the program and its link left behind: the document has no
// company to show it under, so nothing on the tab may move to it.
void TestPanelDocumentos::searchOfADocumentOfAGoneCompanyLeavesTheTab()
{
    QVERIFY(m_base->documento(QStringLiteral("do1"), QStringLiteral("Contrato"), QStringLiteral("Firmado")));
    QVERIFY(m_base->run(QStringLiteral("INSERT INTO documentos (id, nombre, estado, situacion) "
                                       "VALUES ('do7', 'Huérfano', 'Vigente', 'Archivado')")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    QVERIFY(m_base->enlace(QStringLiteral("Z9"), QStringLiteral("do7")));
    abrir();
    // The grid starts on A1's do1.
    QCOMPARE(m_tab->MSFlexGridDOC->Row(), 1);
    teclea(m_tab.get(), QStringLiteral("TextIdBusquedaEmpresa"), QStringLiteral("7"));
    pulsa(m_tab.get(), QStringLiteral("btnbuscarempresa"));
    // The orphan's link alone does not count as found.
    QCOMPARE(m_prompter->texts(), QStringList {kNoEncontrado});
    QCOMPARE(m_prompter->shown.first().title, kInfo);
    QCOMPARE(m_tab->CmbempresasD->currentText(), QStringLiteral("Andamios"));
    QCOMPARE(m_tab->CmbcifD->currentText(), QStringLiteral("A1"));
    QCOMPARE(filas(), QStringList {QStringLiteral("do1|Contrato|Firmado")});
    QCOMPARE(m_tab->MSFlexGridDOC->Row(), 1);
    QCOMPARE(texto("TextIdEmpresa"), QStringLiteral("1"));
    QCOMPARE(texto("TextDocEmpresa"), QStringLiteral("Contrato"));
    QCOMPARE(texto("TextObserEmpresa"), QStringLiteral("Firmado"));
    // do1 has no estado or situacion, so the empty boxes show that none of the orphan's values
    // reached the tab.
    QCOMPARE(texto("TextEstEmpresa") + texto("TextSitEmpresa"), QString());
    // Unlike a successful search, this one leaves the typed text in the search box.
    QCOMPARE(texto("TextIdBusquedaEmpresa"), QStringLiteral("7"));
    // Printing still reaches the row the grid shows.
    pulsa(m_tab.get(), QStringLiteral("btnImprimirD"));
    QCOMPARE(m_impresos, QStringList {QStringLiteral("do1")});
}

// A company whose documents cannot be read is not shown as one without documents.
void TestPanelDocumentos::unreadableGridSaysWhy()
{
    QVERIFY(m_base->documento(QStringLiteral("do1"), QStringLiteral("Contrato")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    // Dropping observaciones makes the grid's query fail.
    QVERIFY(m_base->run(QStringLiteral("ALTER TABLE documentos DROP COLUMN observaciones")));
    abrir();
    // The grid shows only its header, and one error message names the failing column.
    QCOMPARE(m_tab->MSFlexGridDOC->Rows(), 1);
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(m_prompter->shown.first().title, kErrores);
    QVERIFY2(m_prompter->shown.first().text.contains(QStringLiteral("observaciones")),
        qPrintable(m_prompter->shown.first().text));
}

void TestPanelDocumentos::printNeedsARowAndPassesTheWholeIdentifier()
{
    QVERIFY(m_base->documento(QStringLiteral("do4")));
    QVERIFY(m_base->enlace(QStringLiteral("B2"), QStringLiteral("do4")));
    abrir(); // Andamios has no documents
    // No row is selected, so every box is empty and printing is refused.
    QCOMPARE(m_tab->MSFlexGridDOC->Rows(), 1);
    QCOMPARE(texto("TextIdEmpresa") + texto("TextDocEmpresa") + texto("TextObserEmpresa"), QString());
    pulsa(m_tab.get(), QStringLiteral("btnImprimirD"));
    QCOMPARE(m_prompter->texts(), QStringList {QStringLiteral("Debe de introducir un elemento")});
    QCOMPARE(m_prompter->shown.first().title, Prompter::defaultTitle());
    QCOMPARE(m_impresos, QStringList());
    // Position 1 is B2, whose only row is do4.
    m_tab->CmbempresasD->setCurrentIndex(1);
    m_tab->MSFlexGridDOC->setRow(1);
    pulsa(m_tab.get(), QStringLiteral("btnImprimirD"));
    // The whole identifier is sent with its prefix, not the id box's text without do.
    QCOMPARE(m_impresos, QStringList {QStringLiteral("do4")});
}

void TestPanelDocumentos::newProjectLeavesNothingOfThePreviousOneWithinReach()
{
    QVERIFY(m_base->documento(QStringLiteral("do1"), QStringLiteral("Contrato")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    abrir();
    // Add mode is entered with a row selected before the project changes.
    m_tab->MSFlexGridDOC->setRow(1);
    pulsa(m_tab.get(), QStringLiteral("btnanyadirempresa"));
    // nueva gives a new working database, and A1 plus a do1 without any link are seeded in it.
    m_base->nueva();
    QVERIFY(m_base->empresa(QStringLiteral("A1"), QStringLiteral("Andamios")));
    QVERIFY(m_base->documento(QStringLiteral("do1"), QStringLiteral("Otro proyecto")));
    // After recargar the grid and boxes hold nothing from before, and the tab is back in view
    // mode.
    m_tab->recargar();
    QCOMPARE(m_tab->MSFlexGridDOC->Rows(), 1);
    QCOMPARE(texto("TextDocEmpresa"), QString());
    QVERIFY(m_tab->btneliminardocumentoempresa->isVisible());
    // With no row selected, delete must not reach the new project's do1, so nothing is removed or
    // signalled.
    pulsa(m_tab.get(), QStringLiteral("btneliminardocumentoempresa"));
    QCOMPARE(m_base->ids(), QStringList {QStringLiteral("do1")});
    QCOMPARE(m_modificados, 0);
}

void TestPanelDocumentos::modesShowTheirOwnButtonsAndLockTheSearch()
{
    abrir();
    const QStringList vista
        = {"btnanyadirempresa", "btneditardocumentoempresa", "btneliminardocumentoempresa", "btnSalirD"};
    // Returns the object names of the visible push buttons, sorted.
    auto visibles = [this] {
        QStringList out;
        // The search button is left out because it stays shown in both modes and is only disabled
        // while editing.
        for (QPushButton *b : m_tab->findChildren<QPushButton *>())
            if (b->isVisible() && b != m_tab->btnbuscarempresa)
                out << b->objectName();
        out.sort();
        return out;
    };
    QStringList ordenada = vista;
    ordenada.sort();
    QCOMPARE(visibles(), ordenada);
    // In view mode the catalogue button is disabled and the id box is read-only.
    QVERIFY(!m_tab->BtnDoc->isEnabled());
    QVERIFY(m_tab->TextIdEmpresa->isReadOnly());
    pulsa(m_tab.get(), QStringLiteral("btneditardocumentoempresa"));
    QCOMPARE(visibles(),
        (QStringList {QStringLiteral("btnacepediciondocumentoempresa"),
            QStringLiteral("btncancelediciondocumentoempresa")}));
    // Edit mode unlocks the catalogue button and the id box, and locks the search button, the
    // search box and the grid. TextFijoD stays read-only.
    QVERIFY(m_tab->BtnDoc->isEnabled());
    QVERIFY(!m_tab->btnbuscarempresa->isEnabled());
    QVERIFY(m_tab->TextIdBusquedaEmpresa->isReadOnly());
    QVERIFY(!m_tab->MSFlexGridDOC->isEnabled());
    QVERIFY(!m_tab->TextIdEmpresa->isReadOnly());
    QVERIFY(m_tab->TextFijoD->isReadOnly());
    pulsa(m_tab.get(), QStringLiteral("btncancelediciondocumentoempresa"));
    QCOMPARE(visibles(), ordenada);
    QCOMPARE(m_prompter->texts(), QStringList());
}

// The CIF beside the company follows it and is never picked itself: it looks like every other
// locked box of the tab, and neither the mouse nor the keys choose another one.
void TestPanelDocumentos::cifListIsLockedLikeEveryLockedBox()
{
    abrir();
    QComboBox *cif = m_tab->CmbcifD;
    QCOMPARE(cif->currentText(), QStringLiteral("A1"));
    QLineEdit *bloqueada = m_tab->TextDocEmpresa;
    QVERIFY(bloqueada->isReadOnly());
    // The CIF combo's palette matches the read-only name box in each of these roles.
    for (const QPalette::ColorRole rol : {QPalette::Base, QPalette::Text, QPalette::Window})
        QCOMPARE(cif->palette().color(rol), bloqueada->palette().color(rol));
    QCOMPARE(Manejo::fondo(cif), Manejo::fondo(bloqueada));
    // The click lands near the right edge, where a combo draws its arrow, and the list must not
    // open.
    QTest::mouseClick(cif, Qt::LeftButton, {}, QPoint(cif->width() - 6, cif->height() / 2));
    QVERIFY(!cif->view()->isVisible());
    cif->setFocus();
    // Down would move an unlocked combo's choice, but here both the CIF and the company stay A1's.
    QTest::keyClick(cif, Qt::Key_Down);
    QCOMPARE(cif->currentText(), QStringLiteral("A1"));
    QCOMPARE(m_tab->CmbempresasD->currentText(), QStringLiteral("Andamios"));
}

void TestPanelDocumentos::tabKeyFollowsReadingOrder_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QStringList>("orden");
    // In view mode the grid and both search controls take stops, and the catalogue button takes
    // none.
    QTest::newRow("view") << QString()
                          << QStringList {"CmbempresasD", "CmbcifD", "MSFlexGridDOC", "TextIdEmpresa",
                                 "TextIdBusquedaEmpresa", "btnbuscarempresa", "TextDocEmpresa",
                                 "TextObserEmpresa", "btnImprimirD", "btnanyadirempresa",
                                 "btneditardocumentoempresa", "btneliminardocumentoempresa", "btnSalirD"};
    // The catalogue button is enabled only while a document is entered; the search takes no stop.
    QTest::newRow("add") << "btnanyadirempresa"
                         << QStringList {"CmbempresasD", "CmbcifD", "TextIdEmpresa", "TextDocEmpresa",
                                "BtnDoc", "TextObserEmpresa", "btnImprimirD", "btnaceptaranyadirempresa",
                                "btncancelaranyadirempresa"};
}

void TestPanelDocumentos::tabKeyFollowsReadingOrder()
{
    QFETCH(QString, boton);
    QFETCH(QStringList, orden);
    QVERIFY(m_base->documento(QStringLiteral("do1")));
    QVERIFY(m_base->enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    abrir();
    if (!boton.isEmpty())
        pulsa(m_tab.get(), boton);
    // recorridoTabulador gives the object names reached by pressing Tab, starting from the company
    // combo.
    QCOMPARE(recorridoTabulador(m_tab->CmbempresasD), orden);
}

// Widgets are built here, so a full application object is needed.
QTEST_MAIN(TestPanelDocumentos)
#include "tst_paneldocumentos.moc"
