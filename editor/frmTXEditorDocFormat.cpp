// The "Formato" and "Insertar" menus: the control's own format dialogs, lists and their levels,
// text and background colour, images, objects and page breaks.
#include "frmTXEditorDoc.h"

#include "editor/ColorPrompt.h"
#include "editor/ServiciosEditor.h"
#include "editor/dialogs/ColorFormato.h"
#include "editor/dialogs/InsertarImagen.h"
#include "editor/dialogs/ListaNivel.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <optional>

// Each item gets an object name so that menuItem can find it again by that name when a menu opens;
// mnuFormat_Click and mnuInsertar_Click depend on the names given here.
void frmTXEditorDoc::construirMenusFormato()
{
    QMenu *insertar = menuBar()->addMenu(QStringLiteral("&Insertar"));
    insertar->setObjectName(QStringLiteral("mnuInsertar"));
    alPulsar(
        item(insertar, "mnuInsertarTexto", QStringLiteral("&Texto...")), [this] { InsertarTextoFichero(); });
    // The image goes in not as a character but at the place 1000, 1000, which InsertImage hands on
    // to InsertarImagen unchanged.
    alPulsar(item(insertar, "mnuInsertarImagen", QStringLiteral("I&magen")),
        [this] { InsertImage(false, Tx, 1000, 1000); });
    insertar->addSeparator();
    // This item has no command, so it stays disabled.
    item(insertar, "mnuInsertarInforme", QStringLiteral("Informe en blanco"))->setEnabled(false);
    QMenu *objeto = insertar->addMenu(QStringLiteral("&Objeto"));
    objeto->menuAction()->setObjectName(QStringLiteral("mnuInsertarObjeto"));
    // The "Objeto" submenu is hidden, but its two items are still wired and are enabled each time
    // the "Insertar" menu opens.
    objeto->menuAction()->setVisible(false);
    alPulsar(item(objeto, "mnuInsertarObjetoCursor", QStringLiteral("&En la posición del cursor...")),
        [this] { InsertObject(true, Tx, 0, 0); });
    alPulsar(item(objeto, "mnuIncrustarObjeto", QStringLiteral("&Incrustar...")),
        [this] { InsertObject(false, Tx, 1000, 1000); });
    insertar->addSeparator();
    alPulsar(
        item(insertar, "mnuSalto", QStringLiteral("&Salto de página")), [this] { InsertarSaltoPagina(); });
    // mnuInsertar_Click runs every time the menu is about to open, before the user can pick an
    // item.
    connect(insertar, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuInsertar_Click);

    QMenu *formato = menuBar()->addMenu(QStringLiteral("F&ormato"));
    formato->setObjectName(QStringLiteral("mnuFormat"));
    alPulsar(
        item(formato, "mnuFormat_Character", QStringLiteral("&Carácter...")), [this] { Tx->fontDialog(); });
    alPulsar(item(formato, "mnuFormat_Paragraph", QStringLiteral("&Párrafo...")),
        [this] { Tx->paragraphDialog(); });
    QMenu *listas = formato->addMenu(QStringLiteral("&Viñetas y numeración..."));
    listas->menuAction()->setObjectName(QStringLiteral("mnuFormat_BulletsAndNumbering"));
    alPulsar(item(listas, "mnuFormat_BulletsAndNumbering_Attributes", QStringLiteral("&Atributos...")),
        [this] { Tx->listDialog(); });
    alPulsar(
        item(listas, "mnuFormat_BulletsAndNumbering_IncreaseLevel", QStringLiteral("&Incrementar nivel")),
        [this] { CambiarNivelLista(+1); });
    alPulsar(
        item(listas, "mnuFormat_BulletsAndNumbering_DecreaseLevel", QStringLiteral("&Decrementar nivel")),
        [this] { CambiarNivelLista(-1); });
    listas->addSeparator();
    // The captions follow the order of the numbering codes: the loop reads formatos[i -
    // Tx::NumberDecimal], so the five strings must match the five consecutive codes from
    // Tx::NumberDecimal to Tx::NumberLowerRoman. For example, i = Tx::NumberDecimal reads
    // formatos[0], "1, 2, 3".
    const char *formatos[] = {"1, 2, 3", "a, b, c", "A, B, C", "I, II, III, IV", "i, ii, iii, iv"};
    for (int i = Tx::NumberDecimal; i <= Tx::NumberLowerRoman; ++i) {
        QAction *a = listas->addAction(QString::fromLatin1(formatos[i - Tx::NumberDecimal]));
        // The object name ends in the code's own number, not in the caption's position in the
        // list.
        a->setObjectName(QStringLiteral("mnuFormat_BulletsAndNumbering_Symbols%1").arg(i));
        alPulsar(a, [this, i] {
            // One click does two things: it picks the numbering format and it turns the paragraphs
            // into a numbered list, whether they were bullets or no list before.
            doc()->paragraphs().setNumberingSetting(Tx::NumberingFormatIndex, i);
            doc()->paragraphs().setListType(Tx::ListNumbers);
        });
    }
    alPulsar(item(listas, "mnuFormat_BulletsAndNumbering_Bullets", QStringLiteral("Viñetas")),
        [this] { doc()->paragraphs().setListType(Tx::ListBullets); });
    QAction *tabs = item(formato, "mnuFormat_Tabs", QStringLiteral("&Tabulaciones..."));
    // The tab and style dialogs are hidden from the menu, but they stay connected.
    tabs->setVisible(false);
    alPulsar(tabs, [this] { Tx->tabsDialog(); });
    QAction *estilo = item(formato, "mnuFormat_Style", QStringLiteral("&Estilo..."));
    estilo->setVisible(false);
    alPulsar(estilo, [this] { Tx->styleDialog(); });
    formato->addSeparator();
    alPulsar(item(formato, "mnuFormat_Frames", QStringLiteral("&Marcos de párrafo...")),
        [this] { mostrarDialogoMarcos(); });
    alPulsar(item(formato, "mnuFormat_TColor", QStringLiteral("Color del &texto...")),
        [this] { FormatColorProc(1); });
    alPulsar(item(formato, "mnuFormat_BColor", QStringLiteral("Color de &fondo...")),
        [this] { FormatColorProc(2); });
    QAction *imagen = item(formato, "mnuFormat_Image", QStringLiteral("&Imagen..."));
    // The "Imagen" item is hidden. mnuFormat_Click still enables it or greys it out each time the
    // menu opens.
    imagen->setVisible(false);
    alPulsar(imagen, [this] { mostrarDialogoImagen(); });
    connect(formato, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuFormat_Click);
}

void frmTXEditorDoc::mnuFormat_Click()
{
    // The item is enabled only while an object is selected, that is, while objects().selected() is
    // non-zero.
    menuItem(QStringLiteral("mnuFormat_Image"))->setEnabled(doc()->objects().selected() != 0);
}

void frmTXEditorDoc::mnuInsertar_Click()
{
    // Both items are enabled on every opening, whatever the document holds; InsertObject itself
    // tells the user that objects cannot be inserted.
    menuItem(QStringLiteral("mnuInsertarObjetoCursor"))->setEnabled(true);
    menuItem(QStringLiteral("mnuIncrustarObjeto"))->setEnabled(true);
}

// sign is +1 for "Incrementar nivel" and -1 for "Decrementar nivel"; ListaNivel::cambiar applies
// the change to the document.
void frmTXEditorDoc::CambiarNivelLista(int sign) { ListaNivel::cambiar(doc(), sign); }

// A cancelled dialog changes nothing, whatever colours the selection mixes.
void frmTXEditorDoc::FormatColorProc(int Index)
{
    // ColorFormato calls back with the preset colour as a BGR integer. The callback converts it to
    // a QColor for the prompt and returns the chosen colour as BGR again, or nullopt if the prompt
    // was cancelled.
    ColorFormato::FormatColorProc(doc(), Index, [this](int preset) -> std::optional<int> {
        const std::optional<QColor> elegido = ColorPrompt::show(ColorPrompt::fromBgr(preset), this);
        if (!elegido)
            return std::nullopt;
        return ColorPrompt::toBgr(*elegido);
    });
}

void frmTXEditorDoc::InsertImage(bool bInsertAsCharacter, TxControl *txText, int nLeft, int nTop)
{
    // The image dialog opens in the folder the editor services give for dialogs.
    InsertarImagen::InsertImage(
        bInsertAsCharacter, txText->document(), nLeft, nTop, m_servicios.carpetaDialogos());
}

// Embedded objects of other programs have no meaning in these documents: the control accepts the
// call and inserts nothing (an object at a fixed place is not even asked for), so the user is told.
void frmTXEditorDoc::InsertObject(bool bInsertAsCharacter, TxControl *txText, int nLeft, int nTop)
{
    Q_UNUSED(nLeft);
    Q_UNUSED(nTop);
    if (bInsertAsCharacter)
        txText->document()->objects().insertAsChar(Tx::ObjectOle, QString(), -1, 100, 100, 0, 0);
    // The notice is shown in both cases, including after the at-cursor call to the control.
    Prompter::info(QStringLiteral("No se pueden insertar objetos en el documento: solo imágenes."),
        QStringLiteral("Información"));
}

// QChar(12) is the form-feed character. It is set as the selected text, so it goes in at the caret
// in place of any selection.
void frmTXEditorDoc::InsertarSaltoPagina() { doc()->setSelText(QString(QChar(12))); }
