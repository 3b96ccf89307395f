/*
 * Startup window. `Form_Load` makes sure the data folder exists and can be written, takes a lock
 * file there so only one instance runs, centres the splash and starts a single-shot timer. When
 * the timer fires, or on a left click on the picture, `abrirPrincipal` creates the main window,
 * hands it the lock's lifetime and hides the splash. The splash stays alive while hidden because
 * it holds the lock and relays the main window's closing. The `fallo` and `terminado` signals tell
 * the caller to end the program.
 */
#include "frmSplash.h"

#include "app/frm_aplicacion.h"
#include "platform/FileCopy.h"
#include "platform/Prompter.h"
#include "registers/IconosPrograma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

frmSplash::frmSplash(const ProgramFolder &folder, const QString &ficheroInicial, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Picture1(new QLabel(this))
    , Label1(new QLabel(Picture1))
    , Timer1(new QTimer(this))
    , m_folder(folder)
    , m_fichero(ficheroInicial)
{
    setObjectName(QStringLiteral("frmSplash"));
    // This comes to 509 × 415 pixels, set before the picture and label take their geometry from
    // it.
    setFixedSize(7635 / 15, 6225 / 15);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rect());
    Picture1->setPixmap(IconosPrograma::portada(width(), height(),
        QStringLiteral("Coordinación de actividades empresariales en obra\n"
                       "Ley 32/2006 reguladora de la subcontratación")));
    Picture1->setAccessibleName(QStringLiteral("Astrevia"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(width() - 120, 8, 110, 16);
    Label1->hide();
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

frmSplash::~frmSplash() = default;

bool frmSplash::Form_Load()
{
    const QString datos = m_folder.dataFolder();
    // This also creates any missing parent folders; its result is not checked because `isDir` is
    // tested next.
    QDir().mkpath(datos);
    // A folder the program cannot write holds no lock, and a lock an earlier run left in it cannot
    // be cleared: neither means that another instance runs. The user is told which folder.
    const bool escribible = QFileInfo(datos).isDir() && !FileCopy::soloLectura(datos);
    m_lock = std::make_unique<QLockFile>(m_folder.file(QStringLiteral("data/astrevia.lock")));
    // With a stale time of 0, a lock's age never lets `tryLock` take over an existing lock file.
    m_lock->setStaleLockTime(0);
    // A timeout of 0 makes a single attempt, with no waiting.
    if (!escribible || !m_lock->tryLock(0)) {
        // Only `LockFailedError` on a writable folder means another process holds the lock. Every
        // other failure is reported as the unwritable-folder message.
        const bool otraInstancia = escribible && m_lock->error() == QLockFile::LockFailedError;
        // The failed lock object is dropped so that the splash holds nothing once it refuses to
        // start.
        m_lock.reset();
        if (otraInstancia)
            Prompter::info(QStringLiteral("Ya existe otra instancia de la aplicación en ejecución"),
                QStringLiteral("Astrevia"));
        else
            Prompter::critical(
                QStringLiteral("No se puede escribir en la carpeta de datos del programa:\n%1\n"
                               "El programa guarda en ella el proyecto abierto y no puede funcionar "
                               "sin poder escribir en ella. Revise los permisos de la carpeta.")
                    .arg(QDir::toNativeSeparators(datos)),
                QStringLiteral("Astrevia"));
        return false;
    }
    Label1->setText(QStringLiteral(ASTREVIA_VERSION));
    // The window is centred on the primary screen's free area; with no screen it stays where it
    // was placed.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    Timer1->start();
    return true;
}

void frmSplash::Timer1_Timer()
{
    Timer1->stop();
    abrirPrincipal();
}

void frmSplash::mousePressEvent(QMouseEvent *event)
{
    // `Picture1` covers the whole splash, so in practice any left click opens the main window
    // early.
    if (event->button() == Qt::LeftButton && Picture1->geometry().contains(event->pos())) {
        Timer1->stop();
        abrirPrincipal();
    }
}

void frmSplash::abrirPrincipal()
{
    // Guards against a second call, because either the timer or a click can get here first.
    if (m_principal)
        return;
    m_principal = new frm_aplicacion(m_folder);
    m_principal->setAttribute(Qt::WA_DeleteOnClose);
    // The lock lives as long as the main window: the instance runs until it closes.
    connect(m_principal, &frm_aplicacion::cerrada, this, [this] {
        m_lock.reset();
        emit terminado();
    });
    if (!m_principal->Form_Load(m_fichero)) {
        // `deleteLater` defers the deletion to the event loop, and the pointer is cleared so that
        // `principal()` reports no main window.
        m_principal->deleteLater();
        m_principal = nullptr;
        m_lock.reset();
        hide();
        emit fallo();
        return;
    }
    // Only hidden, not closed: this object must outlive the main window to release the lock and
    // emit `terminado`.
    hide();
}
