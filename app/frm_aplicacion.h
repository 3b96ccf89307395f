#pragma once

#include "app/CProyecto.h"
#include "platform/ProcessList.h"
#include "platform/ProgramFolder.h"

#include <QMainWindow>
#include <QMap>
#include <functional>
#include <memory>

class ComprobarEjecucion;
class MTXEditor;
class PasosIndependientes;
struct ContextoInforme;
class Pestanya;
class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTextBrowser;
class QTimer;
class QToolBar;

// The main window: the tab strip with the registers, the toolbar, the "Archivo" menu and the
// status bar around them, and the open project. The tabs come from the table of tabs
// (TablaPestanyas) and are known only through the Pestanya interface: the window shows the chosen
// one and lets it write its status text, reloads all of them after a new or opened project and
// listens to their signals. Each tab owns its mode flags.
class frm_aplicacion : public QMainWindow
{
    Q_OBJECT
public:
    explicit frm_aplicacion(const ProgramFolder &folder, QWidget *parent = nullptr);
    ~frm_aplicacion() override;

    // Creates the project (a fresh working database), opens the command line's project file,
    // fills the tabs and shows the window. False when there is no working database to work on:
    // the reason has been shown and the program must end.
    bool Form_Load(const QString &ficheroInicial = QString());

    // The window's size on opening on a screen with that free area: its designed size when the
    // free area holds it with the window's frame, else as much as the area holds.
    static QSize tamanyoApertura(const QSize &disponible);

    // The project, or nullptr once the window has closed.
    CProyecto *Proyecto() const { return m_proyecto.get(); }
    // The owner of the program's one editor window: the reports write into it and show it.
    MTXEditor &editor() const { return *m_editor; }

    void TabStrip1_Click();
    void Toolbar1_ButtonClick(const QString &key);
    void actualiza_formulario();
    void Timer1_Timer();

    QString panel1() const;

    // Runs a command of the toolbar or the menu; an unexpected failure is reported under
    // "Gestión de errores" and the program goes on.
    void ejecutarProtegido(const std::function<void()> &command) { protegido(command); }

    // The watchdog's process list (tests hand in their own).
    void setProcessSource(ProcessList::Source source) { m_processSource = std::move(source); }
    static const QString &nombreCompanero(); // the companion's executable name

    // The tabs in the order of the tab strip.
    Pestanya *pestanya(int index) const { return m_pestanyas.value(index); }

    QTabBar *TabStrip1;
    QToolBar *Toolbar1;
    QMenu *mnu_archivo;
    QList<QAction *> mnu_archivos;
    QTimer *Timer1;

signals:
    // The window has closed for good: the working database is gone, the program may end.
    void cerrada();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void construirMarco();
    void construirPestanyas();
    // What a report works with: the working database and the shared editor window.
    ContextoInforme contextoInforme() const;
    void setPanel1(const QString &text);
    // Runs a command or a handler; an unexpected failure is reported under "Gestión de errores",
    // never fatal. False when it failed.
    bool protegido(const std::function<void()> &command);
    // Runs `paso` on every tab in the order of the tab strip: a failing tab is skipped and the
    // next one still runs. The failures come back, named by the tabs' titles.
    PasosIndependientes recorrerPestanyas(void (Pestanya::*paso)());
    // Tells the failures, if any, in one box.
    static void avisarFallos(const PasosIndependientes &pasos);
    bool Form_QueryUnload();
    // The commands of the toolbar and the "Archivo" menu. Each runs protected, and only while
    // the window has its project.
    void ordenProyecto(const std::function<void()> &orden);
    void ordenProyecto(void (frm_aplicacion::*orden)());
    void nuevo();
    void abrir();
    void guardar();
    void guardarComo();
    void salir();
    void LanzarProgramaCompanero();
    void InformeComunicacion();

    ProgramFolder m_folder;
    std::unique_ptr<CProyecto> m_proyecto;
    std::unique_ptr<MTXEditor> m_editor;
    std::unique_ptr<ComprobarEjecucion> comprobador;
    ProcessList::Source m_processSource = ProcessList::list;
    QStackedWidget *m_frames;
    QLabel *m_panel1;
    QLabel *m_panel2;
    QMap<QString, QAction *> m_toolbarActions;
    QList<Pestanya *> m_pestanyas;
    // The tab whose selected company the communication writes about.
    Pestanya *m_empresaDelInforme = nullptr;
    // The local pages shown under some tabs, with the page each one shows.
    QList<QPair<QTextBrowser *, QString>> m_paginas;
    bool m_closed = false;
};
