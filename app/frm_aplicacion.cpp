/*
 * Main application window. The constructor builds the toolbar, the "Archivo" menu, the tab strip
 * with one stacked frame per tab-table entry, the status bar and a timer. `Form_Load` must run
 * next: it creates the project and working database, loads the local pages, opens any initial
 * file, loads every tab and starts a one-minute timer that launches the companion program if it is
 * not running. Toolbar and menu commands pass through `ordenProyecto` and `protegido`, so they run
 * only while a project exists, and an exception becomes an error box. Closing asks the project
 * controller first, deletes the working database, drops the project and emits `cerrada` once.
 */
#include "frm_aplicacion.h"

#include "app/ControladorProyecto.h"

#include "app/ComprobarEjecucion.h"
#include "app/PasosIndependientes.h"
#include "app/TablaPestanyas.h"
#include "editor/MTXEditor.h"
#include "platform/Ayuda.h"
#include "platform/Launcher.h"
#include "platform/Prompter.h"
#include "registers/CursorEspera.h"
#include "registers/IconosPrograma.h"
#include "registers/Pestanya.h"
#include "reports/ComunicacionContratista.h"
#include "reports/forms/EnlaceEditor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace {

// Blocks the user's input and shows the hourglass while the tabs reload.
class Ocupado
{
public:
    // The destructor re-enables the window even when an exception leaves the scope.
    explicit Ocupado(QWidget *window)
        : m_window(window)
    {
        m_window->setEnabled(false);
    }
    ~Ocupado() { m_window->setEnabled(true); }

private:
    QWidget *m_window;
    // Members are destroyed after the destructor body, so the cursor is restored just after the
    // window is enabled again.
    CursorEspera m_espera;
};

} // namespace

const QString &frm_aplicacion::nombreCompanero()
{
    // The same name is used both to look for the running process and to build the path of the
    // executable that gets launched.
    static const QString name = QStringLiteral("Vigilon");
    return name;
}

frm_aplicacion::frm_aplicacion(const ProgramFolder &folder, QWidget *parent)
    : QMainWindow(parent)
    , m_folder(folder)
    , m_editor(std::make_unique<MTXEditor>(folder, [this] { return m_proyecto.get(); }))
{
    construirMarco();
}

frm_aplicacion::~frm_aplicacion() = default;

QSize frm_aplicacion::tamanyoApertura(const QSize &disponible)
{
    // 13125 x 10920 twips; the frame is the title bar and borders the window manager adds.
    const QSize disenyo(875, 728);
    const QSize marco(8, 36);
    // `boundedTo` takes the smaller value of each dimension. Example: a free area of 1366 × 728
    // minus the 8 × 36 frame is 1358 × 692, so the window opens at 875 × 692.
    return disenyo.boundedTo(disponible - marco);
}

void frm_aplicacion::construirMarco()
{
    setObjectName(QStringLiteral("frm_aplicacion"));
    setWindowIcon(IconosPrograma::programa());

    Toolbar1 = addToolBar(QStringLiteral("Herramientas"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    struct Boton
    {
        const char *key;
        const char *tooltip;
    };
    // Null entries become separators. Each key serves as the icon name, the object-name suffix,
    // the action's data and the dispatch key in `Toolbar1_ButtonClick`.
    const Boton botones[] = {{"Nuevo", "Nuevo"}, {"Abrir", "Abrir"}, {"Guardar", "Guardar"},
        {nullptr, nullptr}, {"Informe", "Informe de Comunicación"}, {nullptr, nullptr}, {"Ayuda", "Ayuda"},
        {nullptr, nullptr}, {"Ley", "Ley 32/2006"}};
    for (const Boton &b : botones) {
        if (!b.key) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        QAction *action = Toolbar1->addAction(IconosPrograma::boton(key), QString::fromUtf8(b.tooltip));
        action->setObjectName(QStringLiteral("Toolbar1_") + key);
        action->setToolTip(QString::fromUtf8(b.tooltip));
        action->setData(key);
        // The key is captured by value because the local string ends with this loop iteration.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        m_toolbarActions.insert(key, action);
    }

    mnu_archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    mnu_archivo->setObjectName(QStringLiteral("mnu_archivo"));
    // Each item runs its own command, with the keys every desktop program gives it. The object
    // names number the items as the menu lists them, the separators counted.
    struct Elemento
    {
        const char *texto; // nullptr: a separator
        QKeySequence teclas;
        void (frm_aplicacion::*orden)();
    };
    const Elemento items[] = {{"Nuevo", QKeySequence(Qt::CTRL | Qt::Key_N), &frm_aplicacion::nuevo},
        {nullptr, {}, nullptr}, {"Abrir", QKeySequence(Qt::CTRL | Qt::Key_O), &frm_aplicacion::abrir},
        {nullptr, {}, nullptr}, {"Guardar", QKeySequence(Qt::CTRL | Qt::Key_S), &frm_aplicacion::guardar},
        {"Guardar Como", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &frm_aplicacion::guardarComo},
        {nullptr, {}, nullptr}, {"Salir", QKeySequence(Qt::CTRL | Qt::Key_Q), &frm_aplicacion::salir}};
    for (const Elemento &item : items) {
        QAction *action = item.texto ? mnu_archivo->addAction(QString::fromUtf8(item.texto))
                                     : mnu_archivo->addSeparator();
        // Separators receive the empty key sequence, so they get no shortcut.
        action->setShortcut(item.teclas);
        // The size is read before the append, so the items are numbered 0 to 7 with the separators
        // counted: Nuevo is 0, Abrir is 2 and Salir is 7.
        action->setObjectName(QStringLiteral("mnu_archivos_%1").arg(mnu_archivos.size()));
        if (item.orden)
            connect(action, &QAction::triggered, this, [this, orden = item.orden] { ordenProyecto(orden); });
        mnu_archivos.append(action);
    }

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 4, 8, 0);
    layout->setSpacing(0);
    TabStrip1 = new QTabBar;
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Pestañas"));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(true);
    m_frames = new QStackedWidget;
    m_frames->setObjectName(QStringLiteral("frames"));
    m_frames->setFrameShape(QFrame::StyledPanel);
    // The tabs are added before `currentChanged` is connected, because adding the first tab makes
    // it current. Connecting earlier would call `TabStrip1_Click` while the tab list is still
    // being filled.
    construirPestanyas();
    layout->addWidget(TabStrip1);
    layout->addWidget(m_frames, 1);
    setCentralWidget(central);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    m_panel1 = new QLabel;
    m_panel1->setObjectName(QStringLiteral("panel1"));
    // Minimum widths of 666 and 146 pixels (integer division).
    m_panel1->setMinimumWidth(10000 / 15);
    m_panel2 = new QLabel;
    m_panel2->setObjectName(QStringLiteral("panel2"));
    m_panel2->setMinimumWidth(2200 / 15);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_panel1, 1);
    statusBar()->addPermanentWidget(m_panel2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &frm_aplicacion::Timer1_Timer);
}

void frm_aplicacion::construirPestanyas()
{
    for (const DefinicionPestanya &d : tablaPestanyas()) {
        // The tab strip, `m_frames` and `m_pestanyas` each gain exactly one item per entry, so one
        // index means the same tab in all three; `TabStrip1_Click` relies on this.
        Pestanya *tab = d.crear(m_folder);
        TabStrip1->setTabData(TabStrip1->addTab(d.titulo), d.clave);
        QWidget *marco = tab;
        // With a page, the tab and a 153-pixel-high browser share a wrapper widget, and that
        // wrapper becomes the stacked frame instead of the tab itself.
        if (!d.pagina.isEmpty()) {
            marco = new QWidget;
            marco->setObjectName(d.marco);
            auto *layout = new QVBoxLayout(marco);
            layout->setContentsMargins(4, 4, 4, 4);
            layout->addWidget(tab, 1);
            auto *pagina = new QTextBrowser;
            pagina->setObjectName(d.nombrePagina);
            pagina->setAccessibleName(d.rotuloPagina);
            // Clicking a link in the page does not navigate the browser away.
            pagina->setOpenLinks(false);
            pagina->setFixedHeight(2295 / 15);
            layout->addWidget(pagina);
            m_paginas.append({pagina, d.pagina});
        }
        m_frames->addWidget(marco);
        m_pestanyas.append(tab);
        connect(tab, &Pestanya::estado, this, &frm_aplicacion::setPanel1);
        // Edits mark the project modified only while a project exists.
        connect(tab, &Pestanya::modificado, this, [this] {
            if (m_proyecto)
                m_proyecto->modificar();
        });
        connect(tab, &Pestanya::salir, this, &QWidget::close);
        if (d.ficha) {
            // The entry's print function is copied into the handler, which exists only for tabs
            // that define one.
            connect(tab, &Pestanya::imprimir, this, [this, ficha = d.ficha](const QString &clave) {
                protegido([&] {
                    const Resultado<> hecha = ficha(contextoInforme(), clave);
                    if (!hecha)
                        Prompter::errorBox(hecha.error());
                });
            });
        }
        connect(tab, &Pestanya::abrirHoja, this, [this](const QString &path, bool apaisada) {
            protegido([&] { m_editor->abrirHoja(path, apaisada); });
        });
        if (d.empresaDelInforme)
            m_empresaDelInforme = tab;
    }
}

QString frm_aplicacion::panel1() const { return m_panel1->text(); }

void frm_aplicacion::setPanel1(const QString &text) { m_panel1->setText(text); }

bool frm_aplicacion::Form_Load(const QString &ficheroInicial)
{
    QString error;
    m_proyecto = CProyecto::crear(
        m_folder, [this](const QString &t) { setWindowTitle(t); }, &error);
    if (!m_proyecto) {
        Prompter::errorBox(
            QStringLiteral("No se ha podido preparar la base de datos de trabajo a partir de la "
                           "plantilla. El programa no puede continuar.\n")
            + error);
        return false;
    }
    // The search path lets the page find its relative resources in the "Webs" folder.
    for (const auto &[pagina, fichero] : qAsConst(m_paginas)) {
        pagina->setSearchPaths({m_folder.file(QStringLiteral("Webs"))});
        pagina->setSource(QUrl::fromLocalFile(m_folder.file(fichero)));
    }
    if (!ficheroInicial.isEmpty())
        ControladorProyecto(*m_proyecto).abrir(ficheroInicial);
    avisarFallos(recorrerPestanyas(&Pestanya::cargar));
    TabStrip1->setCurrentIndex(0);
    // Called directly because `setCurrentIndex(0)` emits nothing when the first tab is already
    // current, and the first activation must still happen.
    TabStrip1_Click();
    // The forms grow with the window; it opens at its designed size where the screen has room.
    if (const QScreen *pantalla = screen())
        resize(tamanyoApertura(pantalla->availableGeometry().size()));
    show();
    // `start(60000)` also replaces the 5000 ms interval, so the first check comes a minute after
    // opening.
    Timer1->start(60000);
    return true;
}

void frm_aplicacion::TabStrip1_Click()
{
    const int index = TabStrip1->currentIndex();
    // Also covers the -1 index that `QTabBar` reports when it has no tabs.
    if (index < 0 || index >= m_pestanyas.size())
        return;
    m_frames->setCurrentIndex(index);
    // A failure while the tab refreshes is told and ends the change: the frame is already switched.
    if (protegido([&] { m_pestanyas.at(index)->activar(); }))
        update();
}

bool frm_aplicacion::protegido(const std::function<void()> &command)
{
    QString fallo;
    try {
        command();
        return true;
    } catch (...) {
        // Only the text is taken inside the handler; the box opens after the catch block has
        // ended.
        fallo = textoDelFallo(std::current_exception());
    }
    Prompter::errorBox(fallo);
    return false;
}

PasosIndependientes frm_aplicacion::recorrerPestanyas(void (Pestanya::*paso)())
{
    PasosIndependientes pasos;
    for (int i = 0; i < m_pestanyas.size(); ++i) {
        Pestanya *tab = m_pestanyas.at(i);
        pasos.ejecutar(TabStrip1->tabText(i), [tab, paso] { (tab->*paso)(); });
    }
    return pasos;
}

void frm_aplicacion::avisarFallos(const PasosIndependientes &pasos)
{
    if (pasos.hayFallos())
        Prompter::errorBox(pasos.informe());
}

void frm_aplicacion::abrir()
{
    const QString fich = Prompter::current().fileName(m_proyecto->dialogoProyecto(
        FileDialogRequest::Open, QStringLiteral("Seleccione archivo para abrir")));
    // Restored before the cancel check, so it happens whether or not a file was chosen.
    m_folder.restoreCurrent();
    if (fich.isEmpty())
        return;
    // The tabs reload only when the open succeeds.
    if (ControladorProyecto(*m_proyecto).abrir(fich)) {
        update();
        actualiza_formulario();
    }
}

void frm_aplicacion::Toolbar1_ButtonClick(const QString &key)
{
    // An unknown key falls through and does nothing.
    if (key == QLatin1String("Nuevo")) {
        ordenProyecto(&frm_aplicacion::nuevo);
    } else if (key == QLatin1String("Abrir")) {
        ordenProyecto(&frm_aplicacion::abrir);
    } else if (key == QLatin1String("Guardar")) {
        ordenProyecto(&frm_aplicacion::guardar);
    } else if (key == QLatin1String("Informe")) {
        ordenProyecto(&frm_aplicacion::InformeComunicacion);
    } else if (key == QLatin1String("Ayuda")) {
        // Help also goes through `ordenProyecto`, so it too needs an open project.
        ordenProyecto([this] { MostrarAyuda(m_folder, QStringLiteral("ayuda.chm")); });
    } else if (key == QLatin1String("Ley")) {
        ordenProyecto([this] { MostrarAyuda(m_folder, QStringLiteral("ley.chm")); });
    }
}

void frm_aplicacion::ordenProyecto(const std::function<void()> &orden)
{
    // Once the window has closed there is no project left to work on.
    protegido([&] {
        if (m_proyecto)
            orden();
    });
}

void frm_aplicacion::ordenProyecto(void (frm_aplicacion::*orden)())
{
    ordenProyecto([this, orden] { (this->*orden)(); });
}

void frm_aplicacion::nuevo()
{
    // The tabs reload only when a new project was actually started.
    if (ControladorProyecto(*m_proyecto).nuevo())
        actualiza_formulario();
}

void frm_aplicacion::guardar() { ControladorProyecto(*m_proyecto).guardar(); }

void frm_aplicacion::guardarComo()
{
    ControladorProyecto(*m_proyecto).guardarComo(QStringLiteral("Guardar datos intercambio como"));
}

void frm_aplicacion::salir() { close(); }

void frm_aplicacion::actualiza_formulario()
{
    PasosIndependientes pasos;
    {
        // The inner scope ends before the failures are shown, so the window is enabled and the
        // cursor restored first.
        Ocupado ocupado(this);
        pasos = recorrerPestanyas(&Pestanya::recargar);
        update();
    }
    // Told once the window takes the user's input again.
    avisarFallos(pasos);
}

ContextoInforme frm_aplicacion::contextoInforme() const
{
    return {m_folder.workingDatabase(), enlaceEditor(*m_editor)};
}

void frm_aplicacion::InformeComunicacion()
{
    // The companies grid's row count and its selected row's CIF; with no row chosen there is none
    // (the header is no CIF).
    const Pestanya::Seleccion empresa
        = m_empresaDelInforme ? m_empresaDelInforme->seleccion() : Pestanya::Seleccion();
    const ResultadoInforme aviso
        = ComunicacionContratista(contextoInforme()).InformeComunicacion(empresa.filas, empresa.clave);
    // The result is shown only when the report returns a notice.
    if (aviso)
        Prompter::ask(aviso->icono, aviso->titulo, aviso->texto, Prompter::Ok);
}

void frm_aplicacion::Timer1_Timer()
{
    // Its message must not open over a question the user has not answered yet: it waits.
    if (QApplication::activeModalWidget()) {
        // While a modal dialog is open, the check is retried every five seconds instead of being
        // dropped.
        Timer1->start(5000);
        return;
    }
    protegido([this] {
        // A fresh checker is made on each run from the current process source, replacing the
        // previous one.
        comprobador = std::make_unique<ComprobarEjecucion>(m_processSource);
        if (!comprobador->Comprobar(nombreCompanero()))
            LanzarProgramaCompanero();
    });
    Timer1->stop();
}

void frm_aplicacion::LanzarProgramaCompanero()
{
    const QString path = m_folder.file(QStringLiteral("Vigilon/") + nombreCompanero());
    // The companion is started with the program root as its working folder.
    if (!Launcher::start(path, {}, m_folder.root()))
        Prompter::errorBox(QStringLiteral("Imposible lanzar el explorador"));
}

bool frm_aplicacion::Form_QueryUnload()
{
    // Without a project, the window has already been unloaded, so closing is allowed.
    if (!m_proyecto)
        return true;
    // A refusal, such as the user cancelling, keeps the window open with its project intact.
    if (!ControladorProyecto(*m_proyecto).puedeCerrar())
        return false;
    const QString working = m_folder.workingDatabase();
    // A working database that cannot be removed is reported, but the window still closes.
    if (QFile::exists(working) && !QFile::remove(working))
        Prompter::errorBox(QStringLiteral("No se ha podido borrar la base de datos de trabajo ") + working);
    m_proyecto.reset();
    Timer1->stop();
    return true;
}

void frm_aplicacion::closeEvent(QCloseEvent *event)
{
    // A close after the window has already closed is accepted without asking again.
    if (m_closed) {
        event->accept();
        return;
    }
    bool done = false;
    // An exception leaves `done` false, so a failing unload keeps the window open.
    protegido([&] { done = Form_QueryUnload(); });
    if (!done) {
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
    emit cerrada();
}
