// The window's menu bar and toolbar. Commands of the editing, view, format, insert and table
// menus are not available yet: their items are in place, disabled.
#include "frmTXEditorDoc.h"

#include "editor/MTXEditor.h"
#include "platform/Ayuda.h"
#include "platform/Prompter.h"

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
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 110), 1.2));
    draw(painter);
    return QIcon(pixmap);
}

QIcon simbolo(const QString &text, int pixelSize = 14)
{
    return dibujo([&](QPainter &p) {
        QFont font = QApplication::font();
        font.setPixelSize(pixelSize);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    });
}

QIcon impresora()
{
    return dibujo([](QPainter &p) {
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
    connect(action, &QAction::triggered, this, [command] {
        try {
            command();
        } catch (const std::exception &e) {
            QApplication::restoreOverrideCursor();
            Prompter::errorBox(QString::fromLocal8Bit(e.what()));
        }
    });
}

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
        QAction *action = Toolbar1->addAction(b.icon, b.icon.isNull() ? QString::fromUtf8(b.text) : tooltip);
        action->setObjectName(QStringLiteral("Toolbar1_") + key);
        action->setToolTip(tooltip);
        action->setData(key);
        alPulsar(action, [this, key] { Toolbar1_ButtonClick(key); });
        m_botones.insert(key, action);
    }
    // The editing and header keys start with the commands they run, which come later.
    for (const char *key : {"Find", "Cut", "Copy", "Paste", "Undo", "Redo", "GoToFirstPage", "GoToDefault"})
        m_botones.value(QString::fromLatin1(key))->setEnabled(false);
}

void frmTXEditorDoc::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Save")) {
        FileExportProc();
        m_modulo.carpeta().restoreCurrent();
    } else if (key == QLatin1String("Print")) {
        mnuImprimir_Click();
    } else if (key == QLatin1String("PrintPreview")) {
        mnuVistaPreliminar_Click();
    } else if (key == QLatin1String("PrevisualizarPDF")) {
        pdferrorazo = 0;
        PrevisualizarPDF();
    } else if (key == QLatin1String("btnAyuda")) {
        MostrarAyuda(m_modulo.carpeta(), QStringLiteral("texthelp.chm"));
    }
}

void frmTXEditorDoc::construirMenus()
{
    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("mnuArchivo"));
    QList<QAction *> ocultos;
    ocultos << item(archivo, "mnuNuevo", QStringLiteral("&Nuevo"), QKeySequence(QStringLiteral("Ctrl+N")));
    ocultos << item(archivo, "mnuAbrir", QStringLiteral("&Abrir..."), QKeySequence(QStringLiteral("Ctrl+O")));
    QAction *guardar = item(archivo, "mnuGuardar", QStringLiteral("&Guardar"));
    QAction *guardarComo = item(archivo, "mnuGuardarComo", QStringLiteral("Guardar co&mo"));
    ocultos << guardar << guardarComo << archivo->addSeparator();
    QAction *imprimir = item(
        archivo, "mnuImprimir", QStringLiteral("&Imprimir..."), QKeySequence(QStringLiteral("Ctrl+P")));
    QAction *vista = item(archivo, "mnuVistaPreliminar", QStringLiteral("&Vista preliminar"));
    ocultos << item(archivo, "mnuConfigurarPagina", QStringLiteral("&Configurar página..."));
    archivo->addSeparator();
    QAction *importar = item(archivo, "mnuImportar", QStringLiteral("I&mportar"));
    ocultos << importar;
    QAction *exportar = item(archivo, "mnuExportar", QStringLiteral("&Exportar"));
    archivo->addSeparator();
    QAction *exportarPdf = item(archivo, "mnuExportarPDF", QStringLiteral("E&xportar PDF"));
    QAction *previsualizarPdf = item(archivo, "mnuPrevisualizarPDF", QStringLiteral("&Previsualizar PDF"));
    archivo->addSeparator();
    QAction *salir = item(archivo, "mnuSalir", QStringLiteral("&Salir"));
    for (QAction *a : ocultos)
        a->setVisible(false);

    alPulsar(guardar, [this] { GuardarComo(); });
    alPulsar(guardarComo, [this] { GuardarComo(); });
    alPulsar(imprimir, [this] { mnuImprimir_Click(); });
    alPulsar(vista, [this] { mnuVistaPreliminar_Click(); });
    alPulsar(importar, [this] { FileOpenProc(QString()); });
    alPulsar(exportar, [this] { Toolbar1_ButtonClick(QStringLiteral("Save")); });
    alPulsar(exportarPdf, [this] { mnuExportarPDF_Click(); });
    alPulsar(previsualizarPdf, [this] { Toolbar1_ButtonClick(QStringLiteral("PrevisualizarPDF")); });
    alPulsar(salir, [this] { close(); });

    QList<QAction *> pendientes;
    QMenu *edicion = menuBar()->addMenu(QStringLiteral("&Edicion"));
    edicion->setObjectName(QStringLiteral("mnuEdicion"));
    pendientes << item(
        edicion, "mnuEdicionDeshacer", QStringLiteral("&Deshacer"), QKeySequence(QStringLiteral("Ctrl+Z")));
    pendientes << item(
        edicion, "mnuEdicionRehacer", QStringLiteral("&Rehacer"), QKeySequence(QStringLiteral("Ctrl+Y")));
    edicion->addSeparator();
    pendientes << item(
        edicion, "mnuEdicionCortar", QStringLiteral("C&ortar"), QKeySequence(QStringLiteral("Ctrl+X")));
    pendientes << item(
        edicion, "mnuEdicionCopiar", QStringLiteral("&Copiar"), QKeySequence(QStringLiteral("Ctrl+C")));
    pendientes << item(
        edicion, "mnuEdicionPegar", QStringLiteral("&Pegar"), QKeySequence(QStringLiteral("Ctrl+V")));
    pendientes << item(edicion, "mnuEdicionBorrar", QStringLiteral("&Borrar"), QKeySequence(Qt::Key_Delete));
    edicion->addSeparator();
    pendientes << item(
        edicion, "mnuEdicionBuscar", QStringLiteral("B&uscar..."), QKeySequence(QStringLiteral("Ctrl+F")));
    pendientes << item(edicion, "mnuEdicionReemplazar", QStringLiteral("R&eemplazar..."),
        QKeySequence(QStringLiteral("Ctrl+H")));
    edicion->addSeparator();
    pendientes << item(edicion, "mnuEdicionSeleccionarTodo", QStringLiteral("&Seleccionar Todo"),
        QKeySequence(QStringLiteral("Ctrl+A")));

    QMenu *ver = menuBar()->addMenu(QStringLiteral("&Ver"));
    ver->setObjectName(QStringLiteral("mnuView"));
    const char *disenos[] = {"&Normal", "&Diseño de página", "Diseño de página &centrado"};
    for (int i = 0; i < 3; ++i) {
        QAction *a = item(ver, "", QString::fromUtf8(disenos[i]));
        a->setObjectName(QStringLiteral("mnuView_Layout%1").arg(i));
        a->setCheckable(true);
        a->setChecked(i == 2);
        pendientes << a;
    }
    ver->addSeparator();
    QAction *encabezado = item(ver, "mnuEncabezadoPie", QStringLiteral("&Encabezado y pie de página"));
    encabezado->setCheckable(true);
    pendientes << encabezado;
    ver->addSeparator();
    for (const auto &[name, caption] : {std::pair {"mnuView_Toolbar", "&Barra de herramientas"},
             std::pair {"mnuView_ParagraphBar", "Barra de &parrafos"}, std::pair {"mnuView_Ruler", "&Regla"},
             std::pair {"mnuView_StatusBar", "B&arra de estado"}}) {
        QAction *a = item(ver, name, QString::fromUtf8(caption));
        a->setCheckable(true);
        a->setChecked(true);
        pendientes << a;
    }
    ver->addSeparator();
    QAction *control = item(ver, "mnuView_ControlChars", QStringLiteral("&Carácteres de control"));
    control->setCheckable(true);
    pendientes << control;
    ver->addSeparator();
    QMenu *zoom = ver->addMenu(QStringLiteral("&Zoom"));
    zoom->setObjectName(QStringLiteral("mnuView_Zoom"));
    const int zooms[] = {10, 20, 25, 50, 75, 100, 150, 200, 250, 300, 400};
    for (int i = 0; i < 11; ++i) {
        QAction *a = zoom->addAction(QStringLiteral("%1%").arg(zooms[i]));
        a->setObjectName(QStringLiteral("mnuView_ZoomItem%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(zooms[i] == 100);
        pendientes << a;
    }

    QMenu *insertar = menuBar()->addMenu(QStringLiteral("&Insertar"));
    insertar->setObjectName(QStringLiteral("mnuInsertar"));
    QAction *texto = item(insertar, "mnuInsertarTexto", QStringLiteral("&Texto..."));
    alPulsar(texto, [this] { InsertarTextoFichero(); });
    pendientes << item(insertar, "mnuInsertarImagen", QStringLiteral("I&magen"));
    insertar->addSeparator();
    item(insertar, "mnuInsertarInforme", QStringLiteral("Informe en blanco"))->setEnabled(false);
    QMenu *objeto = insertar->addMenu(QStringLiteral("&Objeto"));
    objeto->menuAction()->setObjectName(QStringLiteral("mnuInsertarObjeto"));
    objeto->menuAction()->setVisible(false);
    pendientes << item(objeto, "mnuInsertarObjetoCursor", QStringLiteral("&En la posición del cursor..."));
    pendientes << item(objeto, "mnuIncrustarObjeto", QStringLiteral("&Incrustar..."));
    insertar->addSeparator();
    pendientes << item(insertar, "mnuSalto", QStringLiteral("&Salto de página"));

    QMenu *formato = menuBar()->addMenu(QStringLiteral("F&ormato"));
    formato->setObjectName(QStringLiteral("mnuFormat"));
    pendientes << item(formato, "mnuFormat_Character", QStringLiteral("&Carácter..."));
    pendientes << item(formato, "mnuFormat_Paragraph", QStringLiteral("&Párrafo..."));
    QMenu *listas = formato->addMenu(QStringLiteral("&Viñetas y numeración..."));
    listas->menuAction()->setObjectName(QStringLiteral("mnuFormat_BulletsAndNumbering"));
    pendientes << item(listas, "mnuFormat_BulletsAndNumbering_Attributes", QStringLiteral("&Atributos..."));
    pendientes << item(
        listas, "mnuFormat_BulletsAndNumbering_IncreaseLevel", QStringLiteral("&Incrementar nivel"));
    pendientes << item(
        listas, "mnuFormat_BulletsAndNumbering_DecreaseLevel", QStringLiteral("&Decrementar nivel"));
    listas->addSeparator();
    const char *formatos[] = {"1, 2, 3", "a, b, c", "A, B, C", "I, II, III, IV", "i, ii, iii, iv"};
    for (int i = 3; i <= 7; ++i) {
        QAction *a = listas->addAction(QString::fromLatin1(formatos[i - 3]));
        a->setObjectName(QStringLiteral("mnuFormat_BulletsAndNumbering_Symbols%1").arg(i));
        pendientes << a;
    }
    pendientes << item(listas, "mnuFormat_BulletsAndNumbering_Bullets", QStringLiteral("Viñetas"));
    item(formato, "mnuFormat_Tabs", QStringLiteral("&Tabulaciones..."))->setVisible(false);
    item(formato, "mnuFormat_Style", QStringLiteral("&Estilo..."))->setVisible(false);
    formato->addSeparator();
    pendientes << item(formato, "mnuFormat_Frames", QStringLiteral("&Marcos de párrafo..."));
    pendientes << item(formato, "mnuFormat_TColor", QStringLiteral("Color del &texto..."));
    pendientes << item(formato, "mnuFormat_BColor", QStringLiteral("Color de &fondo..."));
    item(formato, "mnuFormat_Image", QStringLiteral("&Imagen..."))->setVisible(false);

    QMenu *tabla = menuBar()->addMenu(QStringLiteral("&Tabla"));
    tabla->setObjectName(QStringLiteral("mnuTable"));
    QMenu *tablaInsertar = tabla->addMenu(QStringLiteral("&Insertar"));
    tablaInsertar->menuAction()->setObjectName(QStringLiteral("mnuTable_Insert"));
    pendientes << item(tablaInsertar, "mnuTable_Insert_Table", QStringLiteral("&Tabla..."));
    tablaInsertar->addSeparator();
    pendientes << item(
        tablaInsertar, "mnuTable_Insert_Table_ColumnToTheLeft", QStringLiteral("Columna a la &izquierda"));
    pendientes << item(
        tablaInsertar, "mnuTable_Insert_Table_ColumnToTheRight", QStringLiteral("Columna a la &derecha"));
    tablaInsertar->addSeparator();
    pendientes << item(tablaInsertar, "mnuTable_Insert_Table_RowAbove", QStringLiteral("Fila &encima"));
    pendientes << item(tablaInsertar, "mnuTable_Insert_Table_RowBelow", QStringLiteral("&Fila debajo"));
    QMenu *tablaBorrar = tabla->addMenu(QStringLiteral("&Borrar"));
    tablaBorrar->menuAction()->setObjectName(QStringLiteral("mnuTable_Delete"));
    pendientes << item(tablaBorrar, "mnuTable_Delete_Table", QStringLiteral("&Tabla"));
    pendientes << item(tablaBorrar, "mnuTable_Delete_Column", QStringLiteral("&Columna"));
    pendientes << item(tablaBorrar, "mnuTable_Delete_Rows", QStringLiteral("&Filas"));
    QMenu *tablaSeleccionar = tabla->addMenu(QStringLiteral("&Seleccionar"));
    tablaSeleccionar->menuAction()->setObjectName(QStringLiteral("mnuTable_Select"));
    pendientes << item(tablaSeleccionar, "mnuTable_Select_Table", QStringLiteral("&Tabla"));
    pendientes << item(tablaSeleccionar, "mnuTable_Select_Row", QStringLiteral("&Fila"));
    pendientes << item(tablaSeleccionar, "mnuTable_Select_Cell", QStringLiteral("&Celda"));
    QAction *lineas = item(tabla, "mnuTable_GridLines", QStringLiteral("&Líneas de la cuadricula"));
    lineas->setCheckable(true);
    pendientes << lineas;
    pendientes << item(tabla, "mnuTable_Properties", QStringLiteral("&Propiedades..."));

    QMenu *ayuda = menuBar()->addMenu(QStringLiteral("Ayuda"));
    ayuda->setObjectName(QStringLiteral("mnuAyuda"));
    item(ayuda, "mnuAcercaDe", QStringLiteral("Acerca de..."));

    for (QAction *a : pendientes)
        a->setEnabled(false);
}
