// Renders the companies tab (and the standalone company form) with a few sample companies to PNG
// files, to look at the layout without a display.
//
//   companies_screenshot [carpeta de salida]     (default /tmp)
//
// Writes companies.png (860 x 560, view mode), companies_420.png (860 x 420, the size inside the
// main window), companies_anyadir.png (add mode) and frm_empresas.png.

#include "ProyectoDePrueba.h"
#include "companies/PanelEmpresas.h"
#include "companies/frmEmpresa.h"
#include "platform/FlexGrid.h"
#include "platform/ModosRegistro.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir salida(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp"));
    ProyectoDePrueba proyecto(ProgramFolder(QStringLiteral(ASTREVIA_PROGRAM_DIR)).templateDatabase());
    if (!proyecto.valido() || !proyecto.empresasDeMuestra()) {
        std::fprintf(stderr, "No se ha podido preparar el proyecto de muestra\n");
        return 2;
    }

    PanelEmpresas tab(VarianteEmpresas::pestanya(), proyecto.carpeta().workingDatabase());
    auto captura = [&](QWidget &w, QSize tamanyo, const char *fichero) {
        w.resize(tamanyo);
        w.show();
        QCoreApplication::processEvents();
        const QString ruta = salida.filePath(QLatin1String(fichero));
        if (!w.grab().save(ruta))
            std::fprintf(stderr, "No se ha podido guardar %s\n", qPrintable(ruta));
        else
            std::printf("%s\n", qPrintable(ruta));
    };
    tab.resize(860, 560);
    tab.show();
    tab.actualiza_grid_empresas();
    tab.MSFlexGrid1()->setRow(1);
    captura(tab, QSize(860, 560), "companies.png");
    captura(tab, QSize(860, 420), "companies_420.png");
    tab.findChild<QPushButton *>(QStringLiteral("btnanyadir"))->click();
    captura(tab, QSize(860, 420), "companies_anyadir.png");

    frmEmpresa form(proyecto.carpeta());
    captura(form, form.size(), "frm_empresas.png");
    return 0;
}
