/*
 * Shows the page Webs/actuaciones.html above a grid of the .txm sheets found in the docs folder.
 * cargar loads both, and nothing is listed before it runs. Each grid row shows a sheet name and
 * keeps the real file name as its cell value. A click on a row emits abrirHoja with that file's
 * path, and the flag is true only for the one sheet named in kHojaApaisada.
 */
#include "PestanyaActas.h"

#include "platform/Ficheros.h"
#include "platform/FlexGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The only shown name for which grid_Click passes true to abrirHoja.
const QString kHojaApaisada = QStringLiteral("N- Ficha del libro de Subcontratación");
}

PestanyaActas::PestanyaActas(const ProgramFolder &folder, QWidget *parent)
    : Pestanya(parent)
    , grid(new FlexGrid)
    , WebBrowser2(new QTextBrowser)
    , btnSalirActas(new QPushButton(QStringLiteral("Salir")))
    , m_folder(folder)
{
    setObjectName(QStringLiteral("Frame44"));
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    WebBrowser2->setAccessibleName(QStringLiteral("Actuaciones"));
    // Links clicked in the page do not navigate the browser itself.
    WebBrowser2->setOpenLinks(false);
    WebBrowser2->setMinimumHeight(300);

    auto *frame13 = new QGroupBox(QStringLiteral("Seleccionar documento :"));
    frame13->setObjectName(QStringLiteral("Frame13"));
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(QStringLiteral("Seleccionar documento"));
    grid->horizontalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *frameLayout = new QVBoxLayout(frame13);
    frameLayout->addWidget(grid);

    btnSalirActas->setObjectName(QStringLiteral("btnSalirActas"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WebBrowser2, 5);
    layout->addWidget(frame13, 3);
    layout->addWidget(btnSalirActas, 0, Qt::AlignHCenter);

    connect(btnSalirActas, &QPushButton::clicked, this, &PestanyaActas::salir);
    connect(grid, &QAbstractItemView::clicked, this, &PestanyaActas::grid_Click);
}

void PestanyaActas::cargar()
{
    navegar(m_folder.file(QStringLiteral("Webs/actuaciones.html")));
    cargar_grid_actas();
}

void PestanyaActas::navegar(const QString &page)
{
    // Relative links and images in the page are resolved against the Webs folder.
    WebBrowser2->setSearchPaths({m_folder.file(QStringLiteral("Webs"))});
    WebBrowser2->setSource(QUrl::fromLocalFile(page));
}

void PestanyaActas::cargar_grid_actas()
{
    grid->setFormatString(QStringLiteral("Pruebas"));
    grid->setRows(1);
    QStringList lista;
    ListarFicheros(m_folder.file(QStringLiteral("docs/*.txm")), lista);
    const QDir docs(m_folder.file(QStringLiteral("docs")));
    std::vector<QStringList> rows;
    std::vector<QVariantList> values;
    for (int i = 1; i < lista.size(); ++i) {
        const QString &fichero = lista.at(i);
        // A folder named like a sheet is no sheet.
        if (!QFileInfo(docs.filePath(fichero)).isFile())
            continue;
        // The shown name drops the last four characters, so "Acta.txm" shows as "Acta".
        rows.push_back({fichero.left(fichero.size() - 4)});
        // The file's own name, whatever the letter case of its extension, is what opens.
        values.push_back({fichero});
    }
    grid->setDataRows(rows, values);
}

void PestanyaActas::grid_Click()
{
    const int row = grid->Row();
    // A click on the header row, or with no row, opens nothing.
    if (row < 1)
        return;
    const QString nombre = grid->TextMatrix(row, 0);
    const QString fichero = grid->CellValue(row, 0).toString();
    emit abrirHoja(m_folder.file(QStringLiteral("docs/") + fichero), nombre == kHojaApaisada);
}
