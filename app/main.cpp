#include "app/LineaComandos.h"
#include "app/frmSplash.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Astrevia"));
    QApplication::setApplicationVersion(QStringLiteral(ASTREVIA_VERSION));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The whole interface is Spanish, the standard dialogs' buttons included.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    WidgetPrompter prompter;
    Prompter::install(&prompter);

    const ProgramFolder folder;
    folder.restoreCurrent();
    frmSplash splash(folder, ficheroLineaComandos(QApplication::arguments()));
    if (!splash.Form_Load())
        return 0;
    QObject::connect(&splash, &frmSplash::fallo, &app, [] { QApplication::exit(1); });
    QObject::connect(&splash, &frmSplash::terminado, &app, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    return app.exec();
}
