/*
 * A dialog that lists the catalogue's document groups in a combo box and the chosen group's names
 * in a grid, one row each. The constructor reads the groups and then fills the grid for the first
 * group; after that, the user choosing a group refills it. "Aceptar", a double click on a row, or
 * "Cancelar" goes through responder, which records the answer and ends the dialog. The caller then
 * reads the selected name through documentoElegido. The print button only calls the hook it was
 * given.
 */
#include "frm_relacion_documentos_existentes.h"

#include "CatalogoDocumentos.h"
#include "platform/FlexGrid.h"
#include "registers/IconosPrograma.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

frm_relacion_documentos_existentes::frm_relacion_documentos_existentes(
    const QString &catalogo, std::function<void()> abrirLista, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CmbAgrupa(new QComboBox)
    , MSFlexGrid2(new FlexGrid)
    , BtnAceptar(new QPushButton(QStringLiteral("Aceptar")))
    , BtnCancelar(new QPushButton(QStringLiteral("Cancelar")))
    , btnimprimir(new QToolButton)
    , m_catalogo(catalogo)
    , m_abrirLista(std::move(abrirLista))
{
    setObjectName(QStringLiteral("frm_relacion_documentos_existentes"));
    setWindowTitle(QStringLiteral("Relación de documentos"));
    // The size is written scaled by 15, the same scale the column widths below take; 11010 / 15
    // and 6795 / 15 make 734 by 453 pixels.
    setFixedSize(11010 / 15, 6795 / 15);

    auto *rotulo = new QLabel(QStringLiteral("Grupo de documentos:"));
    rotulo->setBuddy(CmbAgrupa);
    CmbAgrupa->setObjectName(QStringLiteral("CmbAgrupa"));
    CmbAgrupa->setAccessibleName(QStringLiteral("Grupo de documentos"));
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setAccessibleName(QStringLiteral("Documentos del grupo"));
    MSFlexGrid2->verticalHeader()->setVisible(false);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btnimprimir->setIcon(IconosPrograma::impresora());
    btnimprimir->setIconSize(QSize(24, 24));
    btnimprimir->setToolTip(QStringLiteral("Imprimir"));
    btnimprimir->setAccessibleName(QStringLiteral("Imprimir"));

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    botones->addStretch(1);
    botones->addWidget(btnimprimir);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(CmbAgrupa);
    layout->addWidget(MSFlexGrid2, 1);
    layout->addLayout(botones);

    // activated is emitted only when the user chooses an entry, not by setCurrentIndex. It passes
    // the entry's position, which is the group index the refill asks for.
    connect(CmbAgrupa, qOverload<int>(&QComboBox::activated), this,
        &frm_relacion_documentos_existentes::actualiza_grid_documentos_empresa);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { responder(true); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { responder(false); });
    // A double click on a name chooses it, as selecting it and pressing "Aceptar" does.
    connect(MSFlexGrid2, &FlexGrid::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            responder(true);
    });
    connect(btnimprimir, &QToolButton::clicked, this, [this] {
        // An empty hook leaves the print button doing nothing.
        if (m_abrirLista)
            m_abrirLista();
    });

    // The load: the groups, then the first group's names.
    cargar_grupos_documentos();
    if (CmbAgrupa->count() > 0)
        CmbAgrupa->setCurrentIndex(0);
    // This is called by hand because the setCurrentIndex above emits no activated. It asks for
    // group 0 even when no group could be read.
    actualiza_grid_documentos_empresa(0);
}

void frm_relacion_documentos_existentes::cargar_grupos_documentos()
{
    CmbAgrupa->clear();
    // A catalogue that cannot be read leaves the list empty; the window stays usable.
    const auto grupos = CatalogoDocumentos(m_catalogo).cargar_grupos_documentos();
    if (grupos)
        CmbAgrupa->addItems(*grupos);
}

void frm_relacion_documentos_existentes::actualiza_grid_documentos_empresa(int IdSeleccion)
{
    MSFlexGrid2->Clear();
    MSFlexGrid2->setFormatString(QStringLiteral("|Documento"));
    // The grid's pixel width times 15 gives the scale the column widths take: 5% goes to an empty
    // first column and 95% to the names. For a width of 700 pixels, 10500 splits into 525 and
    // 9975.
    const int ancho = MSFlexGrid2->width() * 15;
    MSFlexGrid2->setColWidth(0, int(std::lround(ancho * 0.05)));
    MSFlexGrid2->setColWidth(1, int(std::lround(ancho * 0.95)));
    std::vector<QStringList> filas;
    // A group whose names cannot be read shows the header row only.
    if (const auto nombres = CatalogoDocumentos(m_catalogo).documentos_grupo(IdSeleccion)) {
        for (const QString &nombre : *nombres)
            filas.push_back({QString(), nombre});
    }
    // Row 0 is the header, so each name lands in row 1 or below, with its text in column 1.
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setDataRows(filas);
    // The group's first name stands selected, so "Aceptar" at once takes it.
    MSFlexGrid2->setRow(1);
}

std::optional<QString> frm_relacion_documentos_existentes::documentoElegido() const
{
    // A row below 1 is the header or no row at all, so no name is chosen.
    const int fila = MSFlexGrid2->Row();
    if (fila < 1)
        return std::nullopt;
    return MSFlexGrid2->TextMatrix(fila, 1);
}

void frm_relacion_documentos_existentes::responder(bool acepta)
{
    // The flag is set before done() ends the modal loop, so the caller finds it already set when
    // exec returns.
    aceptado = acepta;
    hide();
    done(acepta ? Accepted : Rejected);
}
