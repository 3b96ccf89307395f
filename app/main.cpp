/*
 * Starts the Qt application with Spanish texts and a widget-based prompter installed for the
 * program's questions, then has the program folder restore its current state and hands control to
 * the splash form. The splash form's signals end the event loop: `fallo` with exit status 1,
 * `terminado` after closing every window.
 */
#include "app/LineaComandos.h"
#include "app/frmSplash.h"
#include "platform/IdiomaEspanol.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Astrevia"));
    QApplication::setApplicationVersion(QStringLiteral(ASTREVIA_VERSION));
    // The whole interface is Spanish, the standard dialogs' texts and dates included.
    IdiomaEspanol::instalar();

    WidgetPrompter prompter;
    Prompter::install(&prompter);

    const ProgramFolder folder;
    folder.restoreCurrent();
    frmSplash splash(folder, ficheroLineaComandos(QApplication::arguments()));
    // A false Form_Load ends the program at once with status 0, before any signal is connected or
    // the event loop runs.
    if (!splash.Form_Load())
        return 0;
    QObject::connect(&splash, &frmSplash::fallo, &app, [] { QApplication::exit(1); });
    QObject::connect(&splash, &frmSplash::terminado, &app, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    return app.exec();
}
