#pragma once

#include "ControlesPersonal.h"
#include "Persona.h"
#include "PersonaRecords.h"
#include "platform/ProgramFolder.h"
#include "registers/EnlaceCampos.h"
#include "registers/PanelRegistro.h"

#include <QDate>
#include <QSet>
#include <functional>
#include <memory>

class ParClaves;
class QComboBox;

// "Datos Personal": the workers of the chosen company, one at a time in the fields, with the
// search by DNI, add, edit and delete with their checks, and printing. The modes and the flows
// are PanelRegistro's; this class gives the company choice, the worker's display, read-back,
// checks and store. The grid keeps each row's stored values beside its text: an edit starts
// from them, never from what the grid shows.
class PanelPersonal : public PanelRegistro
{
    Q_OBJECT
public:
    explicit PanelPersonal(const ProgramFolder &folder, QWidget *parent = nullptr);
    ~PanelPersonal() override;

    // Choosing the tab: its status text, then, in view mode, the company lists refilled and the
    // first company chosen. In add or edit mode what is being typed stays.
    void activar() override;
    void cargar() override { }
    void recargar() override;

    // The day the leave states are worked out for; today unless a test says otherwise.
    void setHoy(std::function<QDate()> hoy) { m_hoy = std::move(hoy); }

    // Refills the company pair in table order, with no blank entry and nothing chosen; a list that
    // could not be read is said, and answers false.
    bool cargar_combos_empresas_personal();
    // The grid of the workers of the company in Cmbcif; the header alone when it is empty.
    bool actualiza_grid_personal(QString *error = nullptr) { return recargarRejilla(error); }
    void MSFlexGrid2_RowColChange() { mostrarSeleccionada(); }

    const ControlesPersonal &controles() const { return *m_c; }
    QComboBox *Cmbempresas = nullptr;
    QComboBox *Cmbcif = nullptr;

protected:
    // What the grid and the fields show.
    bool recargarRejilla(QString *error) override;
    void mostrarFila(int r) override;
    void vaciarCampos() override;
    void bloquearCampos(bool bloqueado) override;
    void alCambiarModo(bool vista) override;
    bool buscarTexto(const QString &texto) override;
    // When a worker may be entered, and the checks of what was entered.
    bool puedeAnyadir() override;
    bool puedeEditar() override;
    std::optional<Rechazo> comprobarAlta() override;
    std::optional<Rechazo> comprobarEdicion(int r) override;
    // The writes.
    Resultado<> guardarAlta() override;
    Resultado<> guardarEdicion(int r) override;
    Resultado<bool> eliminarFila(int r) override;

private:
    void Cmbempresas_Click();
    // The company lists refilled and the first company chosen; false when they could not be read.
    bool refrescarEmpresas();
    // Tells whose leave could not be read: `todas` the grid rows (from 0) of those workers. Each is
    // told once for each project opened, not on every fill of the grid.
    void avisarBajasIlegibles(const std::vector<int> &todas);
    Rechazo sinRespuesta(const Existencia &existe) const;
    // The DNI and e-mail checks both commands share, after their own.
    std::optional<Rechazo> comprobarEmail(const Persona &p);
    Persona leerCampos(const Persona &base) const;
    QString dniDeFila(int r) const;

    ProgramFolder m_folder;
    std::unique_ptr<ControlesPersonal> m_c;
    PersonaRecords m_registros;
    EnlaceCampos<Persona> m_enlace;
    ParClaves *m_par;
    std::function<QDate()> m_hoy;
    // The workers of this project whose unreadable leave the user has been told of (DNIs folded).
    QSet<QString> m_bajasAvisadas;
};
