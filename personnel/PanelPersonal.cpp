#include "PanelPersonal.h"

#include "IsValidEmail.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "registers/ComboBloqueable.h"
#include "registers/ParClaves.h"
#include "registers/ValorControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

const QString kInformacion = QStringLiteral("Información");
const QString kSinEmpresa
    = QStringLiteral("Debe de seleccionar la empresa a la que pertenecerá el trabajador");
const QString kNoEncontrada = QStringLiteral("Persona no encontrada");
const QString kBusquedaFallida = QStringLiteral("No se ha podido buscar a la persona: %1");

void colorear(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Button, color);
    w->setPalette(pal);
}

} // namespace

PanelPersonal::PanelPersonal(const ProgramFolder &folder, QWidget *parent)
    : PanelRegistro(parent)
    , m_folder(folder)
    , m_c(std::make_unique<ControlesPersonal>(this))
    , m_registros(folder.workingDatabase())
    , m_enlace(camposPersona(), this)
    , m_par(new ParClaves(m_c->Cmbempresas, m_c->Cmbcif, ParClaves::SinHueco, this))
    , m_hoy([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("Frame22"));
    setAccessibleName(QStringLiteral("Datos Personal"));
    Cmbempresas = m_c->Cmbempresas;
    Cmbcif = m_c->Cmbcif;
    // In the order of Piezas and Textos.
    const Piezas piezas {m_c->MSFlexGrid2, m_c->btnanyadirP, m_c->btneditarP, m_c->btneliminarP,
        m_c->btnsalirP, m_c->btnimprimirP, m_c->TextDniBusqueda, m_c->btnbuscarP, m_c->TextDni,
        camposPersona().columnaRejilla(QStringLiteral("dni")), QStringLiteral("Control de personal / ")};
    const Textos textos {
        QStringLiteral(
            "Atención va a eliminar al empleado seleccionado. Confirma la eliminación de los datos?"),
        QStringLiteral("Atención va a editar la persona seleccionada. Confirma la modificación de los datos"),
        QStringLiteral("No se puede eliminar el registro"),
        // A rewrite that did not reach the database is said, never left for the user to discover.
        QStringLiteral("No se ha podido guardar la modificación del trabajador"),
        QStringLiteral("Imposible añadir el empleado")};

    // The pair puts the CIF in step first: it was connected first.
    connect(m_c->Cmbempresas, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &PanelPersonal::Cmbempresas_Click);
    m_c->MSFlexGrid2->setFormatString(camposPersona().formatoRejilla());
    montar(piezas, textos);
    // The selector column takes a twentieth of the grid and each data column almost a quarter, so
    // about four columns show at a time and the grid scrolls sideways.
    anchosProporcionales(0.05, 0.2375);
}

PanelPersonal::~PanelPersonal() = default;

void PanelPersonal::activar()
{
    PanelRegistro::activar();
    if (!modos().modoVisualizacion)
        return;
    // A list that could not be read has said so: it is not a site without companies.
    if (refrescarEmpresas() && m_par->cuantas() == 0)
        Prompter::info(
            QStringLiteral(
                "Atención debe de dar de alta a una empresa para poder trabajar con el formulario"),
            kInformacion);
}

void PanelPersonal::recargar()
{
    // Another project now lies under the tab: a worker half entered for the previous one has no
    // place in it.
    if (!modos().modoVisualizacion)
        m_c->btnsalirP->click();
    m_bajasAvisadas.clear();
    refrescarEmpresas();
}

bool PanelPersonal::refrescarEmpresas()
{
    const bool leidas = cargar_combos_empresas_personal();
    if (!m_par->seleccionarPrimera()) {
        rellenarRejilla();
        mostrarSeleccionada();
    }
    return leidas;
}

bool PanelPersonal::cargar_combos_empresas_personal()
{
    return cargarEmpresas(*m_par, m_folder.workingDatabase());
}

void PanelPersonal::Cmbempresas_Click()
{
    rellenarRejilla();
    // Another company's workers: the first of them is the one shown.
    if (m_c->MSFlexGrid2->Rows() > 1) {
        const QSignalBlocker bloqueo(m_c->MSFlexGrid2);
        m_c->MSFlexGrid2->setRow(1);
    }
    mostrarSeleccionada();
}

bool PanelPersonal::recargarRejilla(QString *error)
{
    FlexGrid *g = m_c->MSFlexGrid2;
    const QString cif = m_c->Cmbcif->currentText();
    g->setFormatString(camposPersona().formatoRejilla());
    aplicarAnchos();
    if (cif.isEmpty()) {
        g->setRows(1);
        return true;
    }
    std::vector<int> bajasIlegibles;
    auto filas = m_registros.leer_filas(cif, m_hoy(), 1, &bajasIlegibles);
    if (!filas) {
        if (error)
            *error = filas.error();
        // Nothing that could pass for a worker stays on screen, not even the header.
        g->setRows(1);
        g->Clear();
        return false;
    }
    ponerFilas(std::move(*filas));
    if (!bajasIlegibles.empty())
        avisarBajasIlegibles(bajasIlegibles);
    return true;
}

// Every worker is listed whatever their leave periods hold; the user learns whose "Baja" column
// rests on dates that could not be read.
void PanelPersonal::avisarBajasIlegibles(const std::vector<int> &todas)
{
    std::vector<int> filas;
    for (const int f : todas) {
        const QString dni = dniDeFila(f + 1).toCaseFolded();
        if (!m_bajasAvisadas.contains(dni)) {
            m_bajasAvisadas.insert(dni);
            filas.push_back(f);
        }
    }
    if (filas.empty())
        return;
    const FlexGrid *g = m_c->MSFlexGrid2;
    const auto &campos = camposPersona();
    auto quien = [&](int r) {
        QStringList nombre;
        for (const char *columna : {"nombre", "apellido1", "apellido2"}) {
            const QString parte = g->TextMatrix(r, campos.columnaRejilla(QLatin1String(columna)));
            if (!parte.isEmpty())
                nombre.append(parte);
        }
        nombre.append(QStringLiteral("(DNI %1)").arg(dniDeFila(r)));
        return nombre.join(QLatin1Char(' '));
    };
    if (filas.size() == 1) {
        Prompter::ask(Prompter::Exclamation, QString(),
            QStringLiteral("No se pueden leer las fechas de un periodo de baja de %1. "
                           "Figura como si no estuviera de baja.")
                .arg(quien(filas.front() + 1)),
            Prompter::Ok);
        return;
    }
    // A long list is cut short: the box must still fit on the screen.
    const size_t kMostrados = 15;
    QStringList lineas;
    for (size_t i = 0; i < filas.size() && i < kMostrados; ++i)
        lineas.append(quien(filas[i] + 1));
    if (filas.size() > kMostrados)
        lineas.append(QStringLiteral("y %1 más").arg(filas.size() - kMostrados));
    Prompter::ask(Prompter::Exclamation, QString(),
        QStringLiteral("No se pueden leer las fechas de algún periodo de baja de estos trabajadores, que "
                       "figuran como si no estuvieran de baja:\n")
            + lineas.join(QLatin1Char('\n')),
        Prompter::Ok);
}

void PanelPersonal::mostrarFila(int r)
{
    if (r <= 0 || r >= m_c->MSFlexGrid2->Rows()) {
        vaciarCampos();
        return;
    }
    m_enlace.mostrar(m_enlace.deFila(*m_c->MSFlexGrid2, r));
}

void PanelPersonal::vaciarCampos() { m_enlace.vaciar(); }

void PanelPersonal::bloquearCampos(bool bloqueado)
{
    for (QWidget *w : m_enlace.controles())
        ValorControl::bloquear(w, bloqueado);
}

void PanelPersonal::alCambiarModo(bool vista)
{
    // The company stays fixed while a worker is entered, locked as every other locked box and,
    // like the search box, no stop of the Tab key; in view mode the list to pick from has the
    // info colour. The CIF beside it is always locked.
    ValorControl::bloquear(m_c->Cmbempresas, !vista);
    m_c->Cmbempresas->setFocusPolicy(vista ? Qt::StrongFocus : Qt::NoFocus);
    if (vista)
        colorear(m_c->Cmbempresas, palette().color(QPalette::ToolTipBase));
}

bool PanelPersonal::puedeAnyadir()
{
    if (m_c->Cmbempresas->currentText().isEmpty()) {
        Prompter::info(kSinEmpresa, kInformacion);
        return false;
    }
    return true;
}

bool PanelPersonal::puedeEditar()
{
    if (!puedeAnyadir())
        return false;
    if (m_c->MSFlexGrid2->Row() < 1) {
        Prompter::info(QStringLiteral("Debe de crear algún registro para poder editarlo"), kInformacion);
        return false;
    }
    return true;
}

QString PanelPersonal::dniDeFila(int r) const
{
    return m_c->MSFlexGrid2->TextMatrix(r, camposPersona().columnaRejilla(QStringLiteral("dni")));
}

Persona PanelPersonal::leerCampos(const Persona &base) const
{
    Persona p = m_enlace.leer(base);
    p.presente_en_obra = true;
    return p;
}

std::optional<PanelRegistro::Rechazo> PanelPersonal::comprobarEmail(const Persona &p)
{
    if (!p.email.isEmpty() && !IsValidEmail(p.email))
        return Rechazo {
            QStringLiteral("Atención la dirección de correo no es válida, teclee una dirección válida"),
            m_enlace.control(QStringLiteral("email"))};
    return std::nullopt;
}

// The database could not say whether the DNI is taken: nothing is stored on a guess.
PanelRegistro::Rechazo PanelPersonal::sinRespuesta(const Existencia &existe) const
{
    return Rechazo {QStringLiteral("No se ha podido comprobar si el DNI ya existe: %1\n"
                                   "Los datos del trabajador no se han guardado.")
                        .arg(existe.error()),
        m_c->TextDni, true};
}

std::optional<PanelRegistro::Rechazo> PanelPersonal::comprobarAlta()
{
    const Persona p = leerCampos(Persona());
    if (m_c->Cmbempresas->currentText().isEmpty())
        return Rechazo {QStringLiteral("Atención debe de seleccionar una empresa")};
    if (p.nombre.isEmpty())
        return Rechazo {QStringLiteral("Atención debe de teclear el Nombre de la persona"),
            m_enlace.control(QStringLiteral("nombre"))};
    if (!p.dni.isEmpty()) {
        const Existencia existe = m_registros.existe_persona(p.dni);
        if (!existe)
            return sinRespuesta(existe);
        if (!*existe)
            return comprobarEmail(p);
    }
    return Rechazo {QStringLiteral("Atención el empleado ya existe y debe de teclear un dni distinto,\r\n"
                                   " o el campo dni no puede ser una cadena vacia"),
        m_c->TextDni};
}

std::optional<PanelRegistro::Rechazo> PanelPersonal::comprobarEdicion(int r)
{
    const QString actual = r > 0 ? dniDeFila(r) : QString();
    const Persona p = leerCampos(Persona());
    const QString noSePuede
        = QStringLiteral("No se puede editar el registro seleccionado porque el dni \r\n");
    if (p.dni.compare(actual, Qt::CaseInsensitive) != 0) {
        const Existencia existe = m_registros.existe_persona(p.dni);
        if (!existe)
            return sinRespuesta(existe);
        if (*existe)
            return Rechazo {noSePuede + QStringLiteral("pertenece a otra persona"), m_c->TextDni};
    }
    if (p.nombre.isEmpty())
        return Rechazo {QStringLiteral("Atención debe de teclear el Nombre de la persona"),
            m_enlace.control(QStringLiteral("nombre"))};
    if (p.dni.isEmpty())
        return Rechazo {
            noSePuede + QStringLiteral("no puede ser una cadena vacia. Introduzca un DNI"), m_c->TextDni};
    return comprobarEmail(p);
}

Resultado<> PanelPersonal::guardarAlta()
{
    Persona p = leerCampos(Persona());
    p.cif = m_c->Cmbcif->currentText();
    return m_registros.nueva_persona(p);
}

Resultado<> PanelPersonal::guardarEdicion(int r)
{
    const Persona guardada = m_enlace.deFila(*m_c->MSFlexGrid2, r);
    return m_registros.editar_persona(dniDeFila(r), leerCampos(guardada));
}

Resultado<bool> PanelPersonal::eliminarFila(int r) { return m_registros.eliminar_persona(dniDeFila(r)); }

bool PanelPersonal::buscarTexto(const QString &dni)
{
    const Existencia existe = m_registros.existe_persona(dni);
    if (!existe) {
        Prompter::errorBox(kBusquedaFallida.arg(existe.error()));
        return true;
    }
    if (!*existe) {
        Prompter::info(kNoEncontrada, kInformacion);
        return true;
    }
    const auto empresa = m_registros.empresa_de_persona(dni);
    if (!empresa) {
        Prompter::errorBox(kBusquedaFallida.arg(empresa.error()));
        return true;
    }
    // The company is chosen by its CIF, as keys match: a name that two companies share, or a
    // worker whose company is no longer on the list, never stops the search. Without a company
    // on the list the CIF stands alone and the grid still shows that CIF's workers.
    int posicion = -1;
    for (int i = 0; i < m_c->Cmbcif->count() && posicion < 0; ++i)
        if (m_c->Cmbcif->itemText(i).compare(empresa->cif, Qt::CaseInsensitive) == 0)
            posicion = i;
    {
        const QSignalBlocker bloqueo(m_c->Cmbempresas);
        m_c->Cmbempresas->setCurrentIndex(posicion);
    }
    m_c->Cmbcif->setCurrentIndex(posicion);
    if (posicion < 0)
        m_c->Cmbcif->setEditText(empresa->cif);
    rellenarRejilla();
    mostrarSeleccionada();
    if (!seleccionarClave(dni))
        Prompter::info(kNoEncontrada, kInformacion);
    return true;
}
