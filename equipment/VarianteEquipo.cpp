/*
 * Builds the two fixed descriptions of the equipment tabs, machinery and auxiliary means, each
 * once on its first call and kept for the rest of the run. Shared fields come from one table in
 * comun, which appends the tab's suffix to control names. nombres derives the surrounding button
 * and grid names the same way. The prefix refusal lists start from IdentificadorElemento's and are
 * reworded in place, and campo and columnaRejilla look fields up in the built list by kind or by
 * column.
 */
#include "VarianteEquipo.h"

namespace {

using T = CampoEquipo;

using IdentificadorElemento::PrefijoAjeno;

// One kind worded this register's own way in its refusals.
void reformular(
    QList<PrefijoAjeno> &lista, const char *prefijo, const QString &formato, const QString &destino)
{
    // Every entry with that prefix is reworded, not only the first; a prefix absent from the list
    // leaves the list unchanged.
    for (PrefijoAjeno &a : lista)
        if (a.prefijo == QLatin1String(prefijo))
            a.mensaje = IdentificadorElemento::mensajePrefijoAjeno(formato, destino);
}

// Every kind but the register's own; these registers name fire extinguishing without its article.
QList<PrefijoAjeno> ajenos(const QString &propio, const QString &destino)
{
    QList<PrefijoAjeno> lista = IdentificadorElemento::prefijosAjenos(propio, destino);
    // Only the "ei" entry is reworded; every other kind keeps IdentificadorElemento's wording.
    reformular(lista, "ei", QStringLiteral("extinción de incendios"), destino);
    return lista;
}

// A field both registers have, its controls named with the tab's suffix.
T comun(const char *columna, const QString &sufijo)
{
    // Built once. Each row gives column, grid header, control, label, kind, character limit and
    // the key control of a pick-list pair.
    static const QList<T> comunes = {
        {QStringLiteral("prefijo"), QStringLiteral("Id"), QStringLiteral("TextId"),
            QStringLiteral("Identificación:"), T::Identificador, 11, {}},
        {QStringLiteral("situacion"), QStringLiteral("Situación"), QStringLiteral("TextSituacion"),
            QStringLiteral("Situación:"), T::TextoLargo, 0, {}},
        {QStringLiteral("observaciones"), QStringLiteral("Observaciones"),
            QStringLiteral("TextObservaciones"), QStringLiteral("Observaciones:"), T::TextoLargo, 0, {}},
        {QStringLiteral("actuacion_preventiva"), QStringLiteral("Actuación Preventiva"),
            QStringLiteral("TextActuacion"), QStringLiteral("Actuación Preventiva:"), T::TextoLargo, 0, {}},
        {QStringLiteral("fecha_ultima_revision"), QStringLiteral("Fecha Ultima Revisión"),
            QStringLiteral("DTPickerFecha"), QStringLiteral("Fecha última revisión:"), T::Fecha, 0, {}},
        {QStringLiteral("estado_conservacion"), QStringLiteral("Estado Conservación"),
            QStringLiteral("CmbEstado"), QStringLiteral("Estado de conservación:"), T::Estado, 0, {}},
        {QStringLiteral("acta_aprobacion_uso"), QStringLiteral("Acta de aprobación de uso"),
            QStringLiteral("CheckActa"), QStringLiteral("Acta de aprobación de uso"), T::Indicador, 0, {}},
        {QStringLiteral("propietario"), QStringLiteral("Propietario"), QStringLiteral("Cmbpropietario"),
            QStringLiteral("Propietario:"), T::Propietario, 0, QStringLiteral("CmbCifPropietario")},
    };
    // Taken by value, so the suffix goes onto a copy and the static table never changes.
    for (T c : comunes) {
        if (c.columna == QLatin1String(columna)) {
            c.control += sufijo;
            // Only the owner field has a key list. With suffix "Me", Cmbpropietario becomes
            // CmbpropietarioMe and CmbCifPropietario becomes CmbCifPropietarioMe.
            if (!c.controlClave.isEmpty())
                c.controlClave += sufijo;
            return c;
        }
    }
    // Reached only for a column absent from the table; every call in this file names one that is
    // present.
    Q_UNREACHABLE();
}

// What surrounds the record: the controls named after the tab's suffix.
void nombres(VarianteEquipo &v, const QString &rejilla, const QString &fijoBusqueda, const QString &busqueda,
    const QString &sufijo)
{
    v.rejilla = rejilla;
    // Only the auxiliary-means tab suffixes the fixed box: "M" gives TextFijo, while "Me" gives
    // TextFijoMe.
    v.fijo = QStringLiteral("TextFijo") + (sufijo == QLatin1String("Me") ? sufijo : QString());
    v.fijoBusqueda = fijoBusqueda;
    v.busqueda = busqueda;
    // The buttons always take the suffix, as in btnbuscarM and btnbuscarMe.
    v.buscar = QStringLiteral("btnbuscar") + sufijo;
    v.anyadir = QStringLiteral("btnanyadir") + sufijo;
    v.editar = QStringLiteral("btneditar") + sufijo;
    v.eliminar = QStringLiteral("btneliminar") + sufijo;
    v.salir = QStringLiteral("btnsalir") + sufijo;
    v.imprimir = QStringLiteral("btnimprimir") + sufijo;
}

} // namespace

const VarianteEquipo &VarianteEquipo::maquinaria()
{
    // A static local is initialised once, even when first reached from several threads, and the
    // returned reference stays valid for the run.
    static const VarianteEquipo v = [] {
        VarianteEquipo v;
        v.tabla = QStringLiteral("maquinaria");
        v.propio = QStringLiteral("mq");
        const QString destino = QStringLiteral("la máquina");
        v.ajenosAlta = ajenos(v.propio, destino);
        // A copy, so rewording the edit list below leaves the add list as it was.
        v.ajenosEdicion = v.ajenosAlta;
        // The edit command's own wording for an auxiliary means' prefix, article included.
        reformular(v.ajenosEdicion, "ma", QStringLiteral("una medio auxiliar"), destino);
        // The order is the grid's column order, since columnaRejilla returns position plus one.
        // Observaciones takes suffix "M" here (TextObservacionesM), while the other shared fields
        // take none.
        v.campos = {
            comun("prefijo", QString()),
            {QStringLiteral("maquinaria"), QStringLiteral("Máquina"), QStringLiteral("TextNombreM"),
                QStringLiteral("Maquinaria:"), T::Texto, 255, {}},
            comun("situacion", QString()),
            comun("observaciones", QStringLiteral("M")),
            comun("actuacion_preventiva", QString()),
            comun("fecha_ultima_revision", QString()),
            comun("estado_conservacion", QString()),
            {QStringLiteral("instrucciones_manejo"), QStringLiteral("Instrucciones de manejo"),
                QStringLiteral("CheckPrueba"), QStringLiteral("Instrucciones de manejo"), T::Indicador, 0,
                {}},
            comun("acta_aprobacion_uso", QString()),
            {QStringLiteral("maquinista"), QStringLiteral("Maquinista"),
                QStringLiteral("CmbNombreMaquinista"), QStringLiteral("Maquinista:"), T::Persona, 0,
                QStringLiteral("CmbDniMaquinista")},
            {QStringLiteral("responsable_mantenimiento"), QStringLiteral("Resp Mantenimiento"),
                QStringLiteral("CmbNombreResponsable"), QStringLiteral("Resp de Mantenimiento:"), T::Persona,
                0, QStringLiteral("CmbDniResponsable")},
            {QStringLiteral("regimen"), QStringLiteral("Régimen"), QStringLiteral("CmbRegimen"),
                QStringLiteral("Régimen:"), T::Regimen, 0, {}},
            comun("propietario", QString()),
            {QStringLiteral("marcado_ce"), QStringLiteral("Marcado C.E."), QStringLiteral("CheckMarcado"),
                QStringLiteral("Marcado C.E."), T::Indicador, 0, {}},
            {QStringLiteral("matricula"), QStringLiteral("Matrícula"), QStringLiteral("TextMatricula"),
                QStringLiteral("Matrícula:"), T::Texto, 0, {}},
        };
        v.marco = QStringLiteral("Frame55");
        v.rotulo = QStringLiteral("Maquinaria");
        v.prefijoEstado = QStringLiteral("Control de maquinaria / ");
        // Only machinery sets this; auxiliary means keep the default false.
        v.progresoAlRecargar = true;
        // Suffix "M" names the buttons btnbuscarM and so on, while the fixed box stays TextFijo.
        nombres(v, QStringLiteral("MSFlexGrid3"), QStringLiteral("Text1"), QStringLiteral("TextIdBuscar"),
            QStringLiteral("M"));
        v.textoFecha = QStringLiteral("TextFecha");
        return v;
    }();
    return v;
}

const VarianteEquipo &VarianteEquipo::mediosAuxiliares()
{
    static const VarianteEquipo v = [] {
        VarianteEquipo v;
        // Machinery relies on the default Maquinaria instead of setting it.
        v.clase = MediosAuxiliares;
        v.tabla = QStringLiteral("medios_auxiliares");
        v.propio = QStringLiteral("ma");
        v.ajenosAlta = ajenos(v.propio, QStringLiteral("el medio auxiliar"));
        // Auxiliary means reword nothing for editing, so both lists hold the same entries.
        v.ajenosEdicion = v.ajenosAlta;
        const QString me = QStringLiteral("Me");
        v.campos = {
            comun("prefijo", me),
            {QStringLiteral("medio_auxiliar"), QStringLiteral("Medio Auxiliar"),
                QStringLiteral("TextNombreMe"), QStringLiteral("Medio auxiliar:"), T::Texto, 255, {}},
            comun("situacion", me),
            comun("observaciones", me),
            comun("actuacion_preventiva", me),
            comun("fecha_ultima_revision", me),
            comun("estado_conservacion", me),
            {QStringLiteral("vida_util"), QStringLiteral("Vida Útil"), QStringLiteral("TextVidaUtilMe"),
                QStringLiteral("Vida Útil:"), T::TextoLargo, 0, {}},
            {QStringLiteral("prueba_de_servicio"), QStringLiteral("Prueba de Servicio"),
                QStringLiteral("CheckPruebaMe"), QStringLiteral("Prueba de servicio"), T::Indicador, 0, {}},
            comun("acta_aprobacion_uso", me),
            comun("propietario", me),
        };
        v.marco = QStringLiteral("Frame66");
        v.rotulo = QStringLiteral("Medios Auxiliares");
        v.prefijoEstado = QStringLiteral("Medios Auxiliares / ");
        // Machinery leaves this empty, so choosing that tab shows the mode's status text instead.
        v.estadoAlElegir = QStringLiteral("Medios Auxiliares");
        nombres(
            v, QStringLiteral("MSFlexGridMe"), QStringLiteral("Text8"), QStringLiteral("TextIdBuscarMe"), me);
        v.textoFecha = QStringLiteral("TextFechaMe");
        return v;
    }();
    return v;
}

const CampoEquipo *VarianteEquipo::campo(CampoEquipo::Tipo tipo) const
{
    // Returns the first field of that kind. Machinery has two Persona fields, so campo(Persona)
    // always gives maquinista, never responsable_mantenimiento.
    for (const CampoEquipo &c : campos)
        if (c.tipo == tipo)
            return &c;
    // Null when no field has that kind, as for Persona or Regimen in auxiliary means.
    return nullptr;
}

int VarianteEquipo::columnaRejilla(const QString &columna) const
{
    // Offset by one for the fixed column 0. In machinery, "prefijo" is 1 and "matricula" is 15; an
    // unknown column gives -1.
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i).columna == columna)
            return i + 1;
    return -1;
}
