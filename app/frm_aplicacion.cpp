#include "frm_aplicacion.h"

#include "app/ComprobarEjecucion.h"
#include "app/IconosPrograma.h"
#include "companies/CompaniesTab.h"
#include "documents/ActasTab.h"
#include "documents/DocumentosTab.h"
#include "editor/MTXEditor.h"
#include "personnel/PersonalTab.h"
#include "platform/Ayuda.h"
#include "platform/FlexGrid.h"
#include "platform/Launcher.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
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
    explicit Ocupado(QWidget *window)
        : m_window(window)
    {
        m_window->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Ocupado()
    {
        QApplication::restoreOverrideCursor();
        m_window->setEnabled(true);
    }

private:
    QWidget *m_window;
};

// The reload skips a failing step and goes on with the next.
void paso(const std::function<void()> &step)
{
    try {
        step();
    } catch (...) {
    }
}

QWidget *frameVacio(const QString &name, const QString &text)
{
    auto *frame = new QWidget;
    frame->setObjectName(name);
    auto *layout = new QVBoxLayout(frame);
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    return frame;
}

} // namespace

const QString &frm_aplicacion::nombreCompanero()
{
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

void frm_aplicacion::construirMarco()
{
    setObjectName(QStringLiteral("frm_aplicacion"));
    setWindowIcon(IconosPrograma::programa());
    setFixedSize(875, 728);

    Toolbar1 = addToolBar(QStringLiteral("Herramientas"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    struct Boton { const char *key; const char *tooltip; };
    const Boton botones[] = {{"Nuevo", "Nuevo"}, {"Abrir", "Abrir"}, {"Guardar", "Guardar"}, {nullptr, nullptr},
                             {"Informe", "Informe de Comunicación"}, {nullptr, nullptr},
                             {"Ayuda", "Ayuda"}, {nullptr, nullptr}, {"Ley", "Ley 32/2006"}};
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
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        m_toolbarActions.insert(key, action);
    }

    mnu_archivo = menuBar()->addMenu(QStringLiteral("Archivo"));
    mnu_archivo->setObjectName(QStringLiteral("mnu_archivo"));
    const char *items[] = {"Nuevo", nullptr, "Abrir", nullptr, "Guardar", "Guardar Como", nullptr, "Salir"};
    for (int i = 0; i < 8; ++i) {
        QAction *action = items[i] ? mnu_archivo->addAction(QString::fromUtf8(items[i])) : mnu_archivo->addSeparator();
        action->setObjectName(QStringLiteral("mnu_archivos_%1").arg(i));
        connect(action, &QAction::triggered, this, [this, i] { mnu_archivos_Click(i); });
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
    const QString captions[] = {QStringLiteral("Datos Empresa"), QStringLiteral("Datos Personal"),
                                QStringLiteral("Documentación Aportada"), QStringLiteral("Actas Ley 32/2006"),
                                QStringLiteral("Maquinaria"), QStringLiteral("Medios Auxiliares")};
    const QString keys[] = {QStringLiteral("fichaempresa"), QStringLiteral("Dastos Personal"),
                            QStringLiteral("fichadocumentacion"), QStringLiteral("fichaactas"),
                            QStringLiteral("fichamaquinaria"), QStringLiteral("fichamedios")};
    for (int i = 0; i < 6; ++i) {
        TabStrip1->addTab(captions[i]);
        TabStrip1->setTabData(i, keys[i]);
    }
    m_frames = new QStackedWidget;
    m_frames->setObjectName(QStringLiteral("frames"));
    m_frames->setFrameShape(QFrame::StyledPanel);
    m_frames->addWidget(construirFrame11());

    personal = new PersonalTab(m_folder);
    m_frames->addWidget(personal);
    documentos = new DocumentosTab(m_folder);
    m_frames->addWidget(documentos);
    actas = new ActasTab(m_folder);
    m_frames->addWidget(actas);
    m_frames->addWidget(frameVacio(QStringLiteral("Frame55"),
                                   QStringLiteral("El registro de maquinaria estará disponible en una próxima versión.")));
    m_frames->addWidget(frameVacio(QStringLiteral("Frame66"),
                                   QStringLiteral("El registro de medios auxiliares estará disponible en una próxima "
                                                  "versión.")));
    layout->addWidget(TabStrip1);
    layout->addWidget(m_frames, 1);
    setCentralWidget(central);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    connect(personal, &PersonalTab::salir, this, &QWidget::close);
    connect(documentos, &DocumentosTab::salir, this, &QWidget::close);
    connect(actas, &ActasTab::salir, this, &QWidget::close);
    connect(actas, &ActasTab::abrirActa, this, [this](const QString &path, bool apaisada) {
        protegido([&] { m_editor->abrirHoja(path, apaisada); });
    });

    m_panel1 = new QLabel;
    m_panel1->setObjectName(QStringLiteral("panel1"));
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

QWidget *frm_aplicacion::construirFrame11()
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("Frame11"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);
    empresas = new CompaniesTab(m_folder, modos);
    layout->addWidget(empresas, 1);
    WebBrowser1 = new QTextBrowser;
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAccessibleName(QStringLiteral("Soporte"));
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setFixedHeight(2295 / 15);
    layout->addWidget(WebBrowser1);

    connect(empresas, &CompaniesTab::estado, this, &frm_aplicacion::setPanel1);
    connect(empresas, &CompaniesTab::modificado, this, [this] {
        if (m_proyecto)
            m_proyecto->modificar();
    });
    connect(empresas, &CompaniesTab::salir, this, &QWidget::close);
    connect(empresas, &CompaniesTab::imprimir, this, &frm_aplicacion::InformeEmpresaIndividual);
    return frame;
}

QString frm_aplicacion::panel1() const
{
    return m_panel1->text();
}

void frm_aplicacion::setPanel1(const QString &text)
{
    m_panel1->setText(text);
}

bool frm_aplicacion::Form_Load(const QString &ficheroInicial)
{
    QString error;
    m_proyecto = CProyecto::crear(m_folder, [this](const QString &t) { setWindowTitle(t); }, &error);
    if (!m_proyecto) {
        Prompter::errorBox(QStringLiteral("No se ha podido preparar la base de datos de trabajo a partir de la "
                                          "plantilla. El programa no puede continuar.\n")
                           + error);
        return false;
    }
    WebBrowser1->setSearchPaths({m_folder.file(QStringLiteral("Webs"))});
    WebBrowser1->setSource(QUrl::fromLocalFile(m_folder.file(QStringLiteral("Webs/soporte_sin.html"))));
    if (!ficheroInicial.isEmpty())
        m_proyecto->AbrirFichero(ficheroInicial);
    modos.poner(ModosRegistro::Visualizacion);
    modosP.poner(ModosRegistro::Visualizacion);
    paso([this] {
        empresas->actualiza_grid_empresas();
        empresas->MSFlexGrid1_RowColChange();
    });
    modosM.poner(ModosRegistro::Visualizacion);
    actas->navegar(m_folder.file(QStringLiteral("Webs/actuaciones.html")));
    actas->cargar_grid_actas();
    paso([this] { documentos->cargar_combos_empresas_documentos(); });
    setPanel1(QStringLiteral("Control de empresas / Modo Visualización"));
    modosMe.poner(ModosRegistro::Visualizacion);
    TabStrip1->setCurrentIndex(0);
    m_frames->setCurrentIndex(0);
    show();
    Timer1->start(60000);
    return true;
}

void frm_aplicacion::TabStrip1_Click()
{
    const int index = TabStrip1->currentIndex() + 1;
    m_frames->setCurrentIndex(index - 1);
    switch (index) {
    case 1:
        setPanel1(modos.textoEstado(QStringLiteral("Control de empresas / ")));
        break;
    case 2: {
        setPanel1(modosP.textoEstado(QStringLiteral("Control de personal / ")));
        personal->cargar_combos_empresas_personal();
        try {
            if (personal->Cmbempresas->count() > 0)
                personal->seleccionarPrimera();
            else
                Prompter::info(QStringLiteral("Atención debe de dar de alta a una empresa para poder trabajar con el "
                                              "formulario"),
                               QStringLiteral("Información"));
        } catch (...) {
            return;
        }
        break;
    }
    case 3:
        paso([this] { documentos->cargar_combos_empresas_documentos(); });
        try {
            if (documentos->CmbempresasD->count() > 0)
                documentos->seleccionarPrimera();
        } catch (...) {
            return;
        }
        setPanel1(QStringLiteral("Control documental de empresas"));
        break;
    case 4:
        setPanel1(QStringLiteral("Actas"));
        break;
    case 5: {
        const QString text = modosM.textoEstado(QStringLiteral("Control de maquinaria / "));
        if (!text.isEmpty())
            setPanel1(text);
        break;
    }
    case 6:
        setPanel1(QStringLiteral("Medios Auxiliares"));
        break;
    }
    update();
}

void frm_aplicacion::protegido(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &e) {
        Prompter::errorBox(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Prompter::errorBox(QStringLiteral("Se ha producido un error inesperado. La operación no se ha completado."));
    }
}

void frm_aplicacion::abrir()
{
    const QString fich = Prompter::current().fileName(
        CProyecto::dialogoProyecto(FileDialogRequest::Open, QStringLiteral("Seleccione archivo para abrir")));
    m_folder.restoreCurrent();
    if (fich.isEmpty() || !m_proyecto)
        return;
    if (m_proyecto->AbrirFichero(fich)) {
        update();
        actualiza_formulario();
    }
}

void frm_aplicacion::Toolbar1_ButtonClick(const QString &key)
{
    protegido([&] {
        if (!m_proyecto)
            return;
        if (key == QLatin1String("Nuevo")) {
            if (m_proyecto->Nuevo())
                actualiza_formulario();
        } else if (key == QLatin1String("Abrir")) {
            abrir();
        } else if (key == QLatin1String("Guardar")) {
            m_proyecto->Guardar();
        } else if (key == QLatin1String("Informe")) {
            InformeComunicacion();
        } else if (key == QLatin1String("Ayuda")) {
            MostrarAyuda(m_folder, QStringLiteral("ayuda.chm"));
        } else if (key == QLatin1String("Ley")) {
            MostrarAyuda(m_folder, QStringLiteral("ley.chm"));
        }
    });
}

void frm_aplicacion::mnu_archivos_Click(int index)
{
    protegido([&] {
        if (!m_proyecto)
            return;
        switch (index) {
        case 0:
            Toolbar1_ButtonClick(QStringLiteral("Nuevo"));
            break;
        case 2:
            Toolbar1_ButtonClick(QStringLiteral("Abrir"));
            break;
        case 4:
            m_proyecto->Guardar();
            break;
        case 5: {
            const QString fich = Prompter::current().fileName(
                CProyecto::dialogoProyecto(FileDialogRequest::Save, QStringLiteral("Guardar datos intercambio como")));
            m_folder.restoreCurrent();
            m_proyecto->GuardarFicheroComo(fich);
            break;
        }
        case 7:
            close();
            break;
        default:
            break;
        }
    });
}

void frm_aplicacion::actualiza_formulario()
{
    Ocupado ocupado(this);
    paso([this] {
        empresas->actualiza_grid_empresas();
        empresas->MSFlexGrid1_RowColChange();
    });
    paso([this] {
        personal->cargar_combos_empresas_personal();
        if (personal->Cmbempresas->count() > 0)
            personal->seleccionarPrimera();
        else
            personal->vaciar();
    });
    paso([this] { documentos->cargar_combos_empresas_documentos(); });
    update();
}

void frm_aplicacion::InformeComunicacion()
{
    if (empresas->MSFlexGrid1()->Rows() < 2) {
        Prompter::info(QStringLiteral("Debe de dar de alta alguna empresa para poder generar el informe"));
        return;
    }
}

void frm_aplicacion::InformeEmpresaIndividual(const QString &)
{
}

void frm_aplicacion::Timer1_Timer()
{
    paso([this] {
        comprobador = std::make_unique<ComprobarEjecucion>(m_processSource);
        if (!comprobador->Comprobar(nombreCompanero()))
            LanzarProgramaCompanero();
    });
    Timer1->stop();
}

void frm_aplicacion::LanzarProgramaCompanero()
{
    const QString path = m_folder.file(QStringLiteral("Vigilon/") + nombreCompanero());
    if (!Launcher::start(path, {}, m_folder.root()))
        Prompter::errorBox(QStringLiteral("Imposible lanzar el explorador"));
}

bool frm_aplicacion::Form_QueryUnload()
{
    if (!m_proyecto)
        return true;
    if (m_proyecto->GetModificado()) {
        const QString fichero = m_proyecto->GetFichero();
        const QString texto = fichero.isEmpty()
            ? QStringLiteral("El Proyecto no ha sido guardado. Desea guardar los cambios?")
            : QStringLiteral("El Proyecto ") + fichero + QStringLiteral(" no ha sido guardado. Desea guardar los cambios?");
        const int answer = Prompter::ask(Prompter::Question, QStringLiteral("Guardar cambios"), texto,
                                         Prompter::Yes | Prompter::No | Prompter::Cancel);
        if (answer == Prompter::Cancel)
            return false;
        if (answer == Prompter::Yes) {
            m_proyecto->Guardar();
            if (m_proyecto->GetModificado())
                return false;
        }
    }
    const QString working = m_folder.workingDatabase();
    if (QFile::exists(working) && !QFile::remove(working))
        Prompter::errorBox(QStringLiteral("No se ha podido borrar la base de datos de trabajo ") + working);
    m_proyecto.reset();
    Timer1->stop();
    return true;
}

void frm_aplicacion::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    bool done = false;
    protegido([&] { done = Form_QueryUnload(); });
    if (!done) {
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
    emit cerrada();
}
