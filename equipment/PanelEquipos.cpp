/*
 * Implements the equipment register panel by supplying PanelRegistro's hooks: grid refill and
 * colouring, pick-list refresh, date controls per mode, identifier checks, and the add, edit and
 * delete writes. Display and read-back go to FichaEquipo, storage to EquipoRecords, and what
 * differs between variants comes from the VarianteEquipo member copy. Each store hook runs inside
 * protegido, so a thrown exception becomes a failed result.
 */
#include "PanelEquipos.h"

#include "ColorearGrid.h"
#include "ControlesEquipo.h"
#include "FichaEquipo.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "registers/EmpresasEnLista.h"
#include "registers/FechaGuardada.h"
#include "registers/IdentificadorElemento.h"
#include "registers/ParClaves.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

// This column name locates the stored identifier's grid column and is also the record field
// written on add and edit.
const QString kPrefijo = QStringLiteral("prefijo");

// An unexpected failure inside a command ends as the command's own failure, never the program.
template <class R, class F> R protegido(F f)
{
    // R must provide a static fallo(QString). A std::exception's text is decoded with the local
    // 8-bit codec, and anything else becomes a fixed message.
    try {
        return f();
    } catch (const std::exception &e) {
        return R::fallo(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return R::fallo(QStringLiteral("Error inesperado"));
    }
}

} // namespace

// Members are initialized in declaration order, and m_registros, m_c and m_ficha all take the
// member m_variante rather than the argument. m_variante must therefore stay declared before them.
PanelEquipos::PanelEquipos(const VarianteEquipo &variante, const QString &databasePath, QWidget *parent)
    : PanelRegistro(parent)
    , m_variante(variante)
    , m_registros(m_variante, databasePath)
    , m_c(std::make_unique<ControlesEquipo>(this, m_variante))
    , m_ficha(new FichaEquipo(*m_c, m_variante, m_registros.tabla(), this))
{
    setObjectName(m_variante.marco);
    setAccessibleName(m_variante.rotulo);
    const Textos textos {
        QStringLiteral(
            "Atención va a eliminar el registro seleccionado. Confirma la eliminación de los datos"),
        QStringLiteral(
            "Atención va a editar el registro seleccionado. Confirma la modificación de los datos"),
        QStringLiteral("No se puede eliminar el registro"),
        QStringLiteral("No se puede editar el registro seleccionado"),
        QStringLiteral("Imposible añadir el registro")};
    // The filter lets eventFilter refit the column widths each time the grid is resized.
    m_c->rejilla->installEventFilter(this);
    usarCampos(m_ficha);
    montar(Piezas::con(m_c->rejilla, m_c->botones, m_c->busqueda, m_c->buscar, m_c->id,
               m_variante.columnaRejilla(kPrefijo), m_variante.prefijoEstado),
        textos);
}

PanelEquipos::~PanelEquipos() = default;

bool PanelEquipos::eventFilter(QObject *watched, QEvent *event)
{
    // The event is always passed on to the base filter afterwards.
    if (watched == m_c->rejilla && event->type() == QEvent::Resize)
        anchosRejilla();
    return PanelRegistro::eventFilter(watched, event);
}

int PanelEquipos::columnaFecha() const
{
    // This requires the variant to have a Fecha field.
    return m_variante.columnaRejilla(m_variante.campo(CampoEquipo::Fecha)->columna);
}

void PanelEquipos::cargar()
{
    // The grid loads first, then the lists, then the selected row, so that the row's keys can be
    // shown in lists that are already filled.
    rellenarRejilla();
    cargar_personal();
    cargar_propietarios();
    mostrarSeleccionada();
}

void PanelEquipos::recargar()
{
    {
        // The progress flag is on only for this refill, and recargarRejilla reads it to choose the
        // colouring routine.
        const QScopedValueRollback<bool> progreso(m_conProgreso, m_variante.progresoAlRecargar);
        rellenarRejilla();
    }
    // Here the list failures are dropped; only activar reports them.
    cargar_personal();
    cargar_propietarios();
    mostrarSeleccionada();
}

void PanelEquipos::activar()
{
    // A variant with its own status text emits it instead of running the base activation.
    if (m_variante.estadoAlElegir.isEmpty())
        PanelRegistro::activar();
    else
        emit estado(m_variante.estadoAlElegir);
    // The companies and the workers may have changed on their tabs since the lists were filled:
    // the owner, operator and maintenance person just registered must be there to be picked.
    // An owner or a person the lists cannot show is said when the tab is chosen: an empty list
    // would read as a site without companies or workers.
    const auto avisar = [](const std::optional<QString> &fallo) {
        if (fallo)
            Prompter::errorBox(*fallo);
    };
    // In view mode, the lists are refilled and the selected row is shown again from the grid.
    if (modos().modoVisualizacion) {
        avisar(cargar_propietarios());
        avisar(cargar_personal());
        mostrarSeleccionada();
        return;
    }
    // While a record is being entered, the refreshed lists keep what was chosen and nothing typed
    // is replaced.
    const auto pares = m_ficha->pares(CampoEquipo::Propietario) + m_ficha->pares(CampoEquipo::Persona);
    // One key is saved per pair in pares order and put back by index after the refill, so each key
    // returns to its own list.
    QStringList elegidos;
    for (ParClaves *par : pares)
        elegidos.append(par->clave());
    avisar(cargar_propietarios());
    avisar(cargar_personal());
    for (int i = 0; i < pares.size(); ++i)
        pares.at(i)->mostrarClave(elegidos.at(i));
}

std::optional<QString> PanelEquipos::cargar_propietarios()
{
    QList<QPair<QString, QString>> entradas;
    const auto empresas = leerEmpresasEnLista(m_registros.databasePath());
    // A failed read still loads an empty list, leaving only the blank entry, before the reason is
    // returned.
    for (const EmpresaEnLista &e : empresas.valor_o({}))
        entradas.append({e.nombre, e.cif});
    m_ficha->cargarPropietarios(entradas);
    if (!empresas)
        return QStringLiteral("No se han podido leer las empresas: %1").arg(empresas.error());
    return std::nullopt;
}

std::optional<QString> PanelEquipos::cargar_personal()
{
    // A variant without a person field skips the read and reports no failure.
    if (!m_variante.campo(CampoEquipo::Persona))
        return std::nullopt;
    const auto personas = m_registros.personas();
    m_ficha->cargarPersonas(personas.valor_o({}));
    if (!personas)
        return QStringLiteral("No se han podido leer los trabajadores: %1").arg(personas.error());
    return std::nullopt;
}

bool PanelEquipos::recargarRejilla(QString *error)
{
    FlexGrid *g = m_c->rejilla;
    // The old row is taken before the format string and the data are replaced.
    const int anterior = g->Row();
    g->setFormatString(m_registros.tabla().formatoRejilla());
    anchosRejilla();
    auto filas = m_registros.leer_filas(1);
    if (!filas) {
        if (error)
            *error = filas.error();
        // On failure, the grid keeps only its header row.
        g->setRows(1);
        return false;
    }
    g->setDataRows(std::move(*filas));
    // The current row ends on the last painted row, or stays where it was: one move only.
    const int estado = m_variante.columnaRejilla(m_variante.campo(CampoEquipo::Estado)->columna);
    const int pintada
        = m_conProgreso ? ColorearGridConProgreso(g, estado, false) : ColorearGrid(g, estado, false);
    // A positive painted row becomes the current one; otherwise the previous row is kept.
    conservaFila(pintada > 0 ? pintada : anterior);
    return true;
}

void PanelEquipos::alCambiarModo(bool vista)
{
    QDateTime fecha;
    // Add mode starts the picker on today, and edit mode on the current row's stored date.
    // Otherwise, or with no row selected, the QDateTime stays null.
    if (modos().modoAnyadir)
        fecha = FechaGuardada::deDia(QDate::currentDate());
    else if (modos().modoEdicion && rejilla()->Row() > 0)
        fecha = FechaGuardada::leida(rejilla()->CellValue(rejilla()->Row(), columnaFecha()));
    m_ficha->modoFecha(vista, fecha);
}

QString PanelEquipos::identificador() const
{
    // The text of the fijo box is the register's own prefix.
    return IdentificadorElemento::identificadorGuardado(m_c->id->text(), m_c->fijo->text());
}

// The refusal of an identifier another record has (`ocupado`), or of one the database could not
// check (`sinHacer` says what was not done).
std::optional<PanelRegistro::Rechazo> PanelEquipos::comprobarLibre(
    const QString &identificador, const QString &ocupado, const QString &sinHacer) const
{
    // A check that could not run is also a refusal, with its third field set to true; an
    // identifier that is taken is refused with the caller's message.
    const Existencia existe = m_registros.existe(identificador);
    if (!existe)
        return Rechazo {QStringLiteral("No se ha podido comprobar si la identificación ya existe: %1\n%2")
                            .arg(existe.error(), sinHacer),
            m_c->id, true};
    if (*existe)
        return Rechazo {ocupado, m_c->id};
    return std::nullopt;
}

std::optional<PanelRegistro::Rechazo> PanelEquipos::comprobarAlta()
{
    // The checks run in order (empty box, foreign prefix, then the database), so the database is
    // only queried for an identifier that passed the first two.
    if (m_c->id->text().isEmpty())
        return Rechazo {QStringLiteral("Atención el campo Identificación no puede estar vacío"), m_c->id};
    if (const auto mensaje = IdentificadorElemento::rechazo(m_c->id->text(), m_variante.ajenosAlta))
        return Rechazo {*mensaje, m_c->id};
    return comprobarLibre(identificador(),
        QStringLiteral("Atención el regisro ya existe debe de teclear un identificador distinto"),
        QStringLiteral("El registro no se ha añadido."));
}

std::optional<PanelRegistro::Rechazo> PanelEquipos::comprobarEdicion(int r)
{
    // With no row, anterior is empty and never equals the new identifier, which always carries the
    // prefix.
    const QString anterior
        = r > 0 ? rejilla()->TextMatrix(r, m_variante.columnaRejilla(kPrefijo)) : QString();
    if (m_c->id->text().isEmpty())
        return Rechazo {QStringLiteral("La identificación no puede estar vacía"), m_c->id};
    if (const auto mensaje = IdentificadorElemento::rechazo(m_c->id->text(), m_variante.ajenosEdicion))
        return Rechazo {*mensaje, m_c->id};
    // Its own identifier, in any letter case, stays free for the record being edited.
    const QString nuevo = identificador();
    // For example, stored "mqAb" and typed "ab" give "mqab", which matches case-insensitively, so
    // the database check is skipped.
    if (nuevo.compare(anterior, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return comprobarLibre(nuevo,
        QStringLiteral("No se puede editar el registro seleccionado porque la identificación \r\n"
                       "pertenece a otro registro"),
        QStringLiteral("El registro no se ha modificado."));
}

Resultado<> PanelEquipos::guardarAlta()
{
    return protegido<Resultado<>>([this] {
        // The read-back record gets the full stored identifier in the prefijo field before it is
        // added.
        Equipo e = m_ficha->leer();
        e.poner(kPrefijo, identificador());
        return m_registros.anyadir(e);
    });
}

Resultado<> PanelEquipos::guardarEdicion(int r)
{
    return protegido<Resultado<>>([this, r] {
        // The stored record is rebuilt from row r so that fields not on screen can be kept. editar
        // is keyed by the old identifier from the grid, so the edit can rename the record.
        const Equipo guardado = m_ficha->deFila(*rejilla(), r);
        Equipo e = m_ficha->conservaLoNoMostrado(m_ficha->leer(), guardado);
        e.poner(kPrefijo, identificador());
        return m_registros.editar(rejilla()->TextMatrix(r, m_variante.columnaRejilla(kPrefijo)), e);
    });
}

Resultado<bool> PanelEquipos::eliminarFila(int r)
{
    return protegido<Resultado<bool>>([this, r] {
        // Deletion is keyed by the identifier in row r's prefijo column.
        return m_registros.eliminar(rejilla()->TextMatrix(r, m_variante.columnaRejilla(kPrefijo)));
    });
}

bool PanelEquipos::buscarTexto(const QString &texto)
{
    // A search text with a foreign prefix only shows the message and returns true without
    // searching.
    if (const auto mensaje = IdentificadorElemento::rechazo(texto, m_variante.ajenosAlta)) {
        Prompter::info(*mensaje, QStringLiteral("Información"));
        return true;
    }
    // Otherwise the own prefix is added when it is missing, so "12" searches for "mq12" when the
    // prefix is "mq".
    return PanelRegistro::buscarTexto(IdentificadorElemento::identificadorGuardado(texto, m_c->fijo->text()));
}
