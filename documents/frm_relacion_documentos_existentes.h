#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class FlexGrid;
class QComboBox;
class QPushButton;
class QToolButton;

// "Relación de documentos": the standard document names of the catalogue, group by group. The
// documents tab shows it modally while it adds or edits a document; "Aceptar" sets `aceptado` and
// hides the window, and the tab then reads the chosen name. The print button opens the checklist
// (data/seguridad/Check.txm) in the editor through the hook the tab gives.
class frm_relacion_documentos_existentes : public QDialog
{
    Q_OBJECT
public:
    // `abrirLista` opens the checklist on an A4 portrait page and returns when the editor closes.
    frm_relacion_documentos_existentes(
        const QString &catalogo, std::function<void()> abrirLista, QWidget *parent = nullptr);

    // Fills the grid with the names of the group at list position `IdSeleccion` (from 0).
    void actualiza_grid_documentos_empresa(int IdSeleccion);
    // The name in the selected row; nothing when no name row is selected.
    std::optional<QString> documentoElegido() const;

    bool aceptado = false;

    QComboBox *CmbAgrupa;
    FlexGrid *MSFlexGrid2;
    QPushButton *BtnAceptar;
    QPushButton *BtnCancelar;
    QToolButton *btnimprimir;

private:
    void cargar_grupos_documentos();
    void responder(bool acepta);

    QString m_catalogo;
    std::function<void()> m_abrirLista;
};
