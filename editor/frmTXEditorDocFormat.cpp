// The "Formato" and "Insertar" menus: the control's own format dialogs, lists and their levels,
// text and background colour, images, objects and page breaks.
#include "frmTXEditorDoc.h"

#include "editor/ColorPrompt.h"
#include "editor/EditorTxCodes.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <limits>
#include <optional>

namespace {

// "desc|pattern|desc|pattern" as the control lists its image formats, for the file dialog.
QString filtroDialogo(const QString &filters)
{
    const QStringList parts = filters.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (parts[i].contains(QLatin1Char('('))
                ? parts[i]
                : parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

// Where a list keeps its level and its two indents.
struct IndicesLista
{
    int level;
    int first;
    int second;
};

} // namespace

void frmTXEditorDoc::construirMenusFormato()
{
    QMenu *insertar = menuBar()->addMenu(QStringLiteral("&Insertar"));
    insertar->setObjectName(QStringLiteral("mnuInsertar"));
    alPulsar(
        item(insertar, "mnuInsertarTexto", QStringLiteral("&Texto...")), [this] { InsertarTextoFichero(); });
    alPulsar(item(insertar, "mnuInsertarImagen", QStringLiteral("I&magen")),
        [this] { InsertImage(false, Tx, 1000, 1000); });
    insertar->addSeparator();
    item(insertar, "mnuInsertarInforme", QStringLiteral("Informe en blanco"))->setEnabled(false);
    QMenu *objeto = insertar->addMenu(QStringLiteral("&Objeto"));
    objeto->menuAction()->setObjectName(QStringLiteral("mnuInsertarObjeto"));
    objeto->menuAction()->setVisible(false);
    alPulsar(item(objeto, "mnuInsertarObjetoCursor", QStringLiteral("&En la posición del cursor...")),
        [this] { InsertObject(true, Tx, 0, 0); });
    alPulsar(item(objeto, "mnuIncrustarObjeto", QStringLiteral("&Incrustar...")),
        [this] { InsertObject(false, Tx, 1000, 1000); });
    insertar->addSeparator();
    alPulsar(
        item(insertar, "mnuSalto", QStringLiteral("&Salto de página")), [this] { InsertarSaltoPagina(); });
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
    const char *formatos[] = {"1, 2, 3", "a, b, c", "A, B, C", "I, II, III, IV", "i, ii, iii, iv"};
    for (int i = 3; i <= 7; ++i) {
        QAction *a = listas->addAction(QString::fromLatin1(formatos[i - 3]));
        a->setObjectName(QStringLiteral("mnuFormat_BulletsAndNumbering_Symbols%1").arg(i));
        alPulsar(a, [this, i] {
            doc()->setNumberingSetting(1, i);
            doc()->setListType(Tx::ListNumbers);
        });
    }
    alPulsar(item(listas, "mnuFormat_BulletsAndNumbering_Bullets", QStringLiteral("Viñetas")),
        [this] { doc()->setListType(Tx::ListBullets); });
    QAction *tabs = item(formato, "mnuFormat_Tabs", QStringLiteral("&Tabulaciones..."));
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
    imagen->setVisible(false);
    alPulsar(imagen, [this] { mostrarDialogoImagen(); });
    connect(formato, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuFormat_Click);
}

void frmTXEditorDoc::mnuFormat_Click()
{
    menuItem(QStringLiteral("mnuFormat_Image"))->setEnabled(doc()->objectSelected() != 0);
}

void frmTXEditorDoc::mnuInsertar_Click()
{
    menuItem(QStringLiteral("mnuInsertarObjetoCursor"))->setEnabled(true);
    menuItem(QStringLiteral("mnuIncrustarObjeto"))->setEnabled(true);
}

// One level moves both indents by the distance between them and the level by one. A list never
// goes above its first level nor left of the margin: there the level and indents stay.
void frmTXEditorDoc::CambiarNivelLista(int sign)
{
    TxDocument *d = doc();
    const int tipo = d->listType();
    if (tipo == Tx::ListBullets || tipo == Tx::ListNumbers) {
        const bool vinetas = tipo == Tx::ListBullets;
        const IndicesLista at = vinetas ? IndicesLista {2, 3, 5} : IndicesLista {3, 4, 9};
        auto get = [&](int i) { return vinetas ? d->bulletSetting(i) : d->numberingSetting(i); };
        auto set = [&](int i, int v) { vinetas ? d->setBulletSetting(i, v) : d->setNumberingSetting(i, v); };
        const qint64 step = qint64(get(at.second)) - get(at.first);
        const qint64 level = get(at.level) + sign;
        const qint64 first = get(at.first) + sign * step;
        const qint64 second = get(at.second) + sign * step;
        if (level >= 1 && first >= 0 && second >= 0 && second <= std::numeric_limits<int>::max()) {
            set(at.level, int(level));
            set(at.first, int(first));
            set(at.second, int(second));
        }
    }
    d->setListType(d->listType());
}

// A cancelled dialog changes nothing, whatever colours the selection mixes.
void frmTXEditorDoc::FormatColorProc(int Index)
{
    TxDocument *d = doc();
    const int c = Index == 1 ? d->foreColor() : d->textBackColor();
    const std::optional<QColor> elegido
        = ColorPrompt::show(ColorPrompt::fromBgr(c == Tx::ColourMixed ? Tx::ColourBlack : c), this);
    if (!elegido)
        return;
    const int n = ColorPrompt::toBgr(*elegido);
    if (n == c && c != Tx::ColourMixed)
        return;
    if (Index == 1)
        d->setForeColor(n);
    else
        d->setTextBackColor(n);
}

void frmTXEditorDoc::InsertImage(bool bInsertAsCharacter, TxControl *txText, int nLeft, int nTop)
{
    Q_UNUSED(nLeft)
    Q_UNUSED(nTop)
    TxDocument *d = txText->document();
    FileDialogRequest request;
    request.kind = FileDialogRequest::Open;
    request.title = QStringLiteral("Insert Image");
    request.filter = filtroDialogo(d->imageFilters());
    const QString file = Prompter::current().fileName(request);
    if (file.isEmpty())
        return;
    if (d->objectInsertAsChar(EditorTx::ObjectImage, file, -1, 100, 100, 0, bInsertAsCharacter ? 1 : 0))
        return;
    QString description = d->lastErrorMessage();
    if (description.endsWith(QLatin1Char('.')))
        description.chop(1);
    Prompter::current().message(Prompter::NoIcon, QString(),
        QStringLiteral("No se puede insertar la imagen: ") + file + QStringLiteral(". Error ") + description
            + QStringLiteral("."),
        Prompter::Ok);
}

// Embedded objects of other programs have no meaning in these documents: the control accepts the
// call and inserts nothing, so the user is told.
void frmTXEditorDoc::InsertObject(bool bInsertAsCharacter, TxControl *txText, int nLeft, int nTop)
{
    TxDocument *d = txText->document();
    if (bInsertAsCharacter)
        d->objectInsertAsChar(EditorTx::ObjectOle, QString(), -1, 100, 100, 0, 0);
    else
        d->objectInsertFixed(
            EditorTx::ObjectOle, 0, nLeft, d->scrollPosY() + nTop, 100, 100, 0, 0, 3, 3, 0, 0, 0, 0);
    Prompter::info(QStringLiteral("No se pueden insertar objetos en el documento: solo imágenes."),
        QStringLiteral("Información"));
}

void frmTXEditorDoc::InsertarSaltoPagina() { doc()->setSelText(QString(QChar(12))); }
