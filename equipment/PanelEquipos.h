#pragma once

#include <optional>

#include "EquipoRecords.h"
#include "VarianteEquipo.h"
#include "registers/PanelRegistro.h"

#include <memory>

class ControlesEquipo;
class FichaEquipo;
class FlexGrid;

// A register of equipment on screen: the machinery tab and the auxiliary-means tab are both
// this panel, VarianteEquipo holding what differs. The grid lists every record with its row
// coloured by conservation state; the selected record is shown below it with its owner (and, for
// machines, operator and maintainer) chosen by name from pick-lists and stored by key. The modes
// and the add / edit / delete flows are PanelRegistro's; this class gives the display,
// read-back, identifier checks and store.
class PanelEquipos : public PanelRegistro
{
    Q_OBJECT
public:
    PanelEquipos(const VarianteEquipo &variante, const QString &databasePath, QWidget *parent = nullptr);
    ~PanelEquipos() override;

    const VarianteEquipo &variante() const { return m_variante; }

    // The window's first fill: grid, pick-lists, the selected record.
    void cargar() override;
    // After a new or opened project: the same, the machinery grid coloured under the progress
    // window.
    void recargar() override;
    // Choosing the tab: its status text, the pick-lists refilled, the selected record shown.
    void activar() override;

    // Reads every record into the grid and colours it; keeps the row position (or moves to the
    // last coloured row) without running the row loader. False (with the reason) when the table
    // cannot be read: the grid then holds its header only.
    bool actualiza_grid(QString *error = nullptr) { return recargarRejilla(error); }
    // The pick-lists refilled from the companies and the workers.
    // Each fills its list (a list that cannot be read holds its blank entry only) and answers
    // the reason, in Spanish, when it could not be read.
    std::optional<QString> cargar_propietarios();
    std::optional<QString> cargar_personal();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool recargarRejilla(QString *error) override;
    std::optional<Rechazo> comprobarAlta() override;
    std::optional<Rechazo> comprobarEdicion(int r) override;
    Resultado<> guardarAlta() override;
    Resultado<> guardarEdicion(int r) override;
    Resultado<bool> eliminarFila(int r) override;
    bool buscarTexto(const QString &texto) override;
    void alCambiarModo(bool vista) override;

private:
    QString identificador() const;
    std::optional<Rechazo> comprobarLibre(
        const QString &identificador, const QString &ocupado, const QString &sinHacer) const;
    int columnaFecha() const;

    VarianteEquipo m_variante;
    EquipoRecords m_registros;
    std::unique_ptr<ControlesEquipo> m_c;
    FichaEquipo *m_ficha;
    bool m_conProgreso = false;
};
