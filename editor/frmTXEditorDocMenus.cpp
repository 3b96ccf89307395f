// The window's menu bar and toolbar; the editing, view, format, insert and table menus have files
// of their own.
#include "frmTXEditorDoc.h"

#include "editor/ServiciosEditor.h"
#include "platform/Ayuda.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <exception>

namespace {

// A 16 x 16 picture drawn in a few strokes, for the buttons the style has no picture for.
QIcon dibujo(const std::function<void(QPainter &)> &draw)
{
    // A 32 x 32 pixmap with a device pixel ratio of 2 gives a 16 x 16 logical picture drawn at
    // double resolution. The drawing functions work in 0 to 16 logical units.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // This pen is the default for every drawing; a drawing may change it after it starts, as lupa
    // does for the handle.
    painter.setPen(QPen(QColor(40, 60, 110), 1.2));
    draw(painter);
    return QIcon(pixmap);
}

QIcon simbolo(const QString &text, int pixelSize = 14)
{
    // Capturing by reference is enough here because dibujo calls draw before it returns.
    return dibujo([&](QPainter &p) {
        QFont font = QApplication::font();
        // The default size of 14 suits one glyph; the "PDF" button passes 7 so that its three
        // letters fit in the 16-unit box.
        font.setPixelSize(pixelSize);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    });
}

QIcon impresora()
{
    return dibujo([](QPainter &p) {
        // The .5 offsets put the 1.2-wide strokes on pixel centres, so the edges stay sharp.
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(200, 205, 215));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
    });
}

QIcon lupa()
{
    return dibujo([](QPainter &p) {
        p.drawEllipse(QRectF(2, 2, 8, 8));
        // The handle is drawn after the ring, with a wider pen.
        p.setPen(QPen(QColor(40, 60, 110), 2.2));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
    });
}

QIcon tijeras()
{
    return dibujo([](QPainter &p) {
        p.drawLine(QPointF(4, 1), QPointF(11, 10));
        p.drawLine(QPointF(12, 1), QPointF(5, 10));
        p.drawEllipse(QRectF(1.5, 10, 4.5, 4.5));
        p.drawEllipse(QRectF(10, 10, 4.5, 4.5));
    });
}

QIcon hojas(bool portapapeles)
{
    return dibujo([portapapeles](QPainter &p) {
        // The back sheet is brown for the paste button (portapapeles true) and white for copy; the
        // front sheet and its three lines are the same in both.
        p.setBrush(portapapeles ? QColor(200, 170, 120) : Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 9, 11));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 4.5, 9, 10));
        for (double y : {7.5, 9.5, 11.5})
            p.drawLine(QPointF(7.5, y), QPointF(12.5, y));
    });
}

QIcon estandar(QStyle::StandardPixmap pixmap) { return QApplication::style()->standardIcon(pixmap); }

} // namespace

// The name is read as Latin-1 and becomes the action's object name. When the shortcut is empty, as
// by default, no shortcut is set.
QAction *frmTXEditorDoc::item(
    QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// A command that fails unexpectedly (memory on a huge document, say) is reported and the window
// goes on with its document as it is.
void frmTXEditorDoc::alPulsar(QAction *action, const std::function<void()> &command)
{
    // The command is copied into the slot, and each trigger runs it through protegido.
    connect(action, &QAction::triggered, this, [command] { protegido(command); });
}

void frmTXEditorDoc::protegido(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &e) {
        // Only std::exception is caught. The override cursor is restored once, so that a busy
        // cursor the command set does not stay over the error box.
        QApplication::restoreOverrideCursor();
        Prompter::errorBox(QString::fromLocal8Bit(e.what()));
    }
}

// findChild returns the first action below the window with this object name, or null if there is
// none. Callers use the result directly, so every name passed in must be one given at
// construction.
QAction *frmTXEditorDoc::menuItem(const QString &name) const { return findChild<QAction *>(name); }

void frmTXEditorDoc::construirToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Barra de herramientas"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Boton
    {
        const char *key;
        const char *tooltip;
        QIcon icon;
        const char *text; // shown instead of a picture
    };
    // An entry with a null key stands for a separator.
    const Boton botones[] = {
        {"New", "Nuevo", {}, "Nuevo"},
        {"Open", "Abrir", {}, "Abrir"},
        {"Save", "Exportar", estandar(QStyle::SP_DialogSaveButton), ""},
        {nullptr, nullptr, {}, nullptr},
        {"Print", "Imprimir", impresora(), ""},
        {"PrintPreview", "Previsualizar Impresión", estandar(QStyle::SP_FileDialogContentsView), ""},
        {nullptr, nullptr, {}, nullptr},
        {"Find", "Buscar", lupa(), ""},
        {nullptr, nullptr, {}, nullptr},
        {"Cut", "Cortar", tijeras(), ""},
        {"Copy", "Copiar", hojas(false), ""},
        {"Paste", "Pegar", hojas(true), ""},
        {nullptr, nullptr, {}, nullptr},
        {"Undo", "Deshacer", simbolo(QStringLiteral("↶")), ""},
        {"Redo", "Rehacer", simbolo(QStringLiteral("↷")), ""},
        {nullptr, nullptr, {}, nullptr},
        {"HeaderProperties", "Propiedades de Encabezado y Pie de página",
            estandar(QStyle::SP_FileDialogDetailedView), ""},
        {"SwitchBetweenHeaderAndFooter", "Cambiar entre Encabezado y Pie de página",
            simbolo(QStringLiteral("⇅")), ""},
        {"GoToFirstPage", "Ir al encabezado o pie de la primera página", {}, "1.ª página"},
        {"GoToDefault", "Ir al encabezado o pie por defecto", {}, "Por defecto"},
        {nullptr, nullptr, {}, nullptr},
        {"PrevisualizarPDF", "Previsualizar PDF", simbolo(QStringLiteral("PDF"), 7), ""},
        {nullptr, nullptr, {}, nullptr},
        {"btnmasinforme", "Añadir Informe en Blanco", estandar(QStyle::SP_FileIcon), ""},
        {nullptr, nullptr, {}, nullptr},
        {"btnAyuda", "Ayuda", simbolo(QStringLiteral("?")), ""},
    };
    for (const Boton &b : botones) {
        if (!b.key) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        const QString tooltip = QString::fromUtf8(b.tooltip);
        // The text is used only when the icon is null. For example, "New" has no icon, so its
        // button shows "Nuevo"; "Save" has one, so its text is the tooltip "Exportar" and the
        // button shows only the icon.
        QAction *action = Toolbar1->addAction(b.icon, b.icon.isNull() ? QString::fromUtf8(b.text) : tooltip);
        // The key is stored three ways: in the object name "Toolbar1_" plus the key, in the
        // action's data, and in m_botones.
        action->setObjectName(QStringLiteral("Toolbar1_") + key);
        action->setToolTip(tooltip);
        action->setData(key);
        // The key is captured by value, so each button calls Toolbar1_ButtonClick with its own
        // key.
        alPulsar(action, [this, key] { Toolbar1_ButtonClick(key); });
        m_botones.insert(key, action);
    }
}

// A key not listed does nothing ("New", "Open" and "btnmasinforme" among them).
void frmTXEditorDoc::Toolbar1_ButtonClick(const QString &key)
{
    // The keys are compared in order and only the first match runs. A key that is not in the table
    // falls through and does nothing.
    const std::pair<const char *, std::function<void()>> acciones[] = {
        {"Save",
            [this] {
                ExportarDocumento();
                // After the export, m_servicios.carpeta().restoreCurrent() runs, as it does after
                // the PDF export.
                m_servicios.carpeta().restoreCurrent();
            }},
        {"Print", [this] { mnuImprimir_Click(); }},
        {"PrintPreview", [this] { mnuVistaPreliminar_Click(); }},
        {"Find", [this] { Tx->showFindReplace(Tx::FindDialog); }},
        {"Cut", [this] { EditCutProc(); }},
        {"Copy", [this] { EditCopyProc(); }},
        {"Paste", [this] { EditPasteProc(); }},
        {"Undo", [this] { doc()->undo(); }},
        {"Redo", [this] { doc()->redo(); }},
        {"HeaderProperties", [this] { mostrarDialogoEncabezado(); }},
        {"SwitchBetweenHeaderAndFooter", [this] { CambiarEncabezadoPie(); }},
        // 8: the first-page variant of the header or footer being edited.
        {"GoToFirstPage", [this] { Tx->activateHeaderFooter(Tx::HfFirstFooter); }},
        {"GoToDefault", [this] { Tx->activateHeaderFooter(Tx::HfFooter); }},
        {"PrevisualizarPDF", [this] { PrevisualizarPDF(); }},
        {"btnAyuda", [this] { MostrarAyuda(m_servicios.carpeta(), QStringLiteral("texthelp.chm")); }},
    };
    // The search is linear over the table; keys are compared as Latin-1.
    for (const auto &[name, accion] : acciones) {
        if (key == QLatin1String(name)) {
            accion();
            return;
        }
    }
}

void frmTXEditorDoc::construirMenus()
{
    // addMenu appends, so the order of the calls in this method is the left-to-right order of the
    // menu bar: Archivo, Edicion, then the view, format and table menus, then Ayuda.
    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("mnuArchivo"));
    QList<QAction *> ocultos;
    ocultos << item(archivo, "mnuNuevo", QStringLiteral("&Nuevo"), QKeySequence(QStringLiteral("Ctrl+N")));
    ocultos << item(archivo, "mnuAbrir", QStringLiteral("&Abrir..."), QKeySequence(QStringLiteral("Ctrl+O")));
    QAction *guardar = item(archivo, "mnuGuardar", QStringLiteral("&Guardar"));
    QAction *guardarComo = item(archivo, "mnuGuardarComo", QStringLiteral("Guardar co&mo"));
    // The separator that addSeparator returns is an action too, so it is hidden along with Guardar
    // and Guardar como.
    ocultos << guardar << guardarComo << archivo->addSeparator();
    QAction *imprimir = item(
        archivo, "mnuImprimir", QStringLiteral("&Imprimir..."), QKeySequence(QStringLiteral("Ctrl+P")));
    QAction *vista = item(archivo, "mnuVistaPreliminar", QStringLiteral("&Vista preliminar"));
    QAction *configurar = item(archivo, "mnuConfigurarPagina", QStringLiteral("&Configurar página..."));
    ocultos << configurar;
    archivo->addSeparator();
    QAction *importar = item(archivo, "mnuImportar", QStringLiteral("I&mportar"));
    ocultos << importar;
    QAction *exportar = item(archivo, "mnuExportar", QStringLiteral("&Exportar"));
    archivo->addSeparator();
    QAction *exportarPdf = item(archivo, "mnuExportarPDF", QStringLiteral("E&xportar PDF"));
    QAction *previsualizarPdf = item(archivo, "mnuPrevisualizarPDF", QStringLiteral("&Previsualizar PDF"));
    archivo->addSeparator();
    QAction *salir = item(archivo, "mnuSalir", QStringLiteral("&Salir"));
    // The hidden actions keep their handlers below: Guardar, Guardar como, Configurar página and
    // Importar are still connected.
    for (QAction *a : ocultos)
        a->setVisible(false);

    // Both "Guardar" and "Guardar como" lead to GuardarComo.
    alPulsar(guardar, [this] { GuardarComo(); });
    alPulsar(guardarComo, [this] { GuardarComo(); });
    alPulsar(imprimir, [this] { mnuImprimir_Click(); });
    alPulsar(vista, [this] { mnuVistaPreliminar_Click(); });
    alPulsar(configurar, [this] { FormatDocProc(Tx); });
    alPulsar(importar, [this] { FileOpenProc(QString()); });
    // "Exportar" goes through the toolbar's "Save" key, so the menu and the button share one path,
    // including restoreCurrent; "Previsualizar PDF" below does the same with its key.
    alPulsar(exportar, [this] { Toolbar1_ButtonClick(QStringLiteral("Save")); });
    alPulsar(exportarPdf, [this] { mnuExportarPDF_Click(); });
    alPulsar(previsualizarPdf, [this] { Toolbar1_ButtonClick(QStringLiteral("PrevisualizarPDF")); });
    alPulsar(salir, [this] { close(); });

    QMenu *edicion = menuBar()->addMenu(QStringLiteral("&Edicion"));
    edicion->setObjectName(QStringLiteral("mnuEdicion"));
    // The prefix gives the action names. true here, against false for the context menu, is what
    // gives the Edicion menu its shortcuts.
    construirMenuEdicion(edicion, QStringLiteral("mnuEdicion"), true);
    connect(edicion, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuEdicion_Click);

    construirMenuVer();
    construirMenusFormato();
    construirMenuTabla();

    QMenu *ayuda = menuBar()->addMenu(QStringLiteral("Ayuda"));
    ayuda->setObjectName(QStringLiteral("mnuAyuda"));
    // "Acerca de..." has no command connected.
    item(ayuda, "mnuAcercaDe", QStringLiteral("Acerca de..."));

    // The right click's menu: the same commands as "Edicion", without their shortcuts.
    Contextual = new QMenu(QStringLiteral("Contextual"), this);
    Contextual->setObjectName(QStringLiteral("mnuContextual"));
    construirMenuEdicion(Contextual, QStringLiteral("mnuContex"), false);
    // The context menu refreshes its items on each opening, as "Edicion" does through
    // mnuEdicion_Click.
    connect(Contextual, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuContextual_Click);
}
