// The checks and the writes of the documents tab.
#include "PanelDocumentos.h"

#include "DocumentoRecords.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

// The document as the boxes hold it. The edit stores only what the tab shows (identifier, name and
// remarks); state and situation count for a new document only.
Documento PanelDocumentos::documentoDeLosCampos(const QString &id) const
{
    // Starts from everything the linked boxes hold and replaces only the identifier with the one
    // passed, which is the typed text with this kind's prefix.
    Documento d = m_enlace.leer();
    d.id = id;
    return d;
}

// Returns the first refusal in a fixed order, each with the field to focus: a chosen company, a
// non-empty identifier, no other kind's prefix, an identifier not yet stored. A failed lookup
// gives a refusal with no field and the third member set. An empty optional lets the add go on.
std::optional<PanelRegistro::Rechazo> PanelDocumentos::comprobarAlta()
{
    if (CmbempresasD->currentText().isEmpty())
        return Rechazo {QStringLiteral("Atención debe de seleccionar una empresa existente"), CmbempresasD};
    if (TextIdEmpresa->text().isEmpty())
        return Rechazo {
            QStringLiteral("Atención el campo identificación no puede estar vacío"), TextIdEmpresa};
    if (const auto mensaje = prefijoAjeno(TextIdEmpresa->text()))
        return Rechazo {*mensaje, TextIdEmpresa};
    const auto existe = DocumentoRecords(m_folder.workingDatabase())
                            .estadocumento_en_tabla_documento(identificadorTecleado());
    if (!existe)
        return Rechazo {QStringLiteral("No se ha podido comprobar si la identificación ya existe: %1\n"
                                       "El documento no se ha añadido.")
                            .arg(existe.error()),
            nullptr, true};
    if (*existe)
        return Rechazo {
            QStringLiteral("Atención la identificación del documento ya existe debe de teclear una "
                           "identificación distinta"),
            TextIdEmpresa};
    return std::nullopt;
}

// With no row to edit nothing is checked: the base reports the failed edit.
std::optional<PanelRegistro::Rechazo> PanelDocumentos::comprobarEdicion(int r)
{
    if (r < 1)
        return std::nullopt;
    if (const auto mensaje = prefijoAjeno(TextIdEmpresa->text()))
        return Rechazo {*mensaje, TextIdEmpresa};
    const QString id = identificadorTecleado();
    const auto existe = DocumentoRecords(m_folder.workingDatabase()).estadocumento_en_tabla_documento(id);
    // A failed lookup gives a refusal with no message and no field, only abandona set.
    if (!existe) {
        Rechazo sinRespuesta;
        sinRespuesta.abandona = true;
        return sinRespuesta;
    }
    // Column 1 of row r holds the stored identifier being edited. Keeping it passes even though it
    // exists, while changing it to another stored identifier is refused.
    if (id != MSFlexGridDOC->TextMatrix(r, 1) && *existe)
        return Rechazo {
            QStringLiteral("No se puede editar el registro seleccionado porque la  identificación "
                           "\r\npertenece a otro documento"),
            TextIdEmpresa};
    return std::nullopt;
}

// m_idGuardado is set only when the insert succeeds. recargarRejilla then selects that row and
// empties the field through std::exchange.
Resultado<> PanelDocumentos::guardarAlta()
{
    const QString id = identificadorTecleado();
    Documento d = documentoDeLosCampos(id);
    if (DTPickerDocumentoEmpresa->date().isValid())
        d.fecha = DTPickerDocumentoEmpresa->date().startOfDay();
    auto hecho = DocumentoRecords(m_folder.workingDatabase()).nuevo_documento(d, cifMostrado());
    if (hecho)
        m_idGuardado = id;
    return hecho;
}

// Row r's column 1 is the old key to replace. The new identifier is kept so the reload selects the
// edited row under its possibly changed key.
Resultado<> PanelDocumentos::guardarEdicion(int r)
{
    const QString id = identificadorTecleado();
    auto hecho
        = DocumentoRecords(m_folder.workingDatabase())
              .editar_documento(MSFlexGridDOC->TextMatrix(r, 1), documentoDeLosCampos(id), cifMostrado());
    if (hecho)
        m_idGuardado = id;
    return hecho;
}

// The bool result is passed through unchanged, error included.
Resultado<bool> PanelDocumentos::eliminarFila(int r)
{
    return DocumentoRecords(m_folder.workingDatabase())
        .eliminar_documento(MSFlexGridDOC->TextMatrix(r, 1), cifMostrado());
}
