/*
 * Builds the companies' field table once, on the first call, and hands every caller the same
 * instance. Each entry ties a column name to a grid caption, a control object name and an
 * `Empresa` member. The table then marks the two count columns as read-only and gives each
 * record-block field its place in the form. Other code reads its column lists, its row mapping and
 * its placements from here, so a change to an entry reaches the SQL, the grid and the form
 * together.
 */
#include "CamposEmpresa.h"

const TablaCampos<Empresa> &camposEmpresa()
{
    using T = TablaCampos<Empresa>;
    static const T tabla = [] {
        // The header gives this order as the grid's column order, so moving an entry moves its
        // grid column. An empty control name means the field has no box placed from this table,
        // and an empty caption gives the column no grid heading text.
        T t {
            T::campo("cif", QStringLiteral("Cif/Nif"), "TextCif", &Empresa::cif),
            T::campo("nombre", QStringLiteral("Nombre"), "TextNombre", &Empresa::nombre),
            T::campo("direccion", QStringLiteral("Dirección"), "TextDireccion", &Empresa::direccion),
            T::campo("telefono", QStringLiteral("Teléfono"), "TextTelefono", &Empresa::telefono),
            T::campo("poblacion", QStringLiteral("Población"), "TextPoblacion", &Empresa::poblacion),
            T::campo("cpostal", QStringLiteral("C. Postal"), "TextCodigo", &Empresa::cpostal),
            T::campo("municipio", QStringLiteral("Municipio"), "TextMunicipio", &Empresa::municipio),
            T::campo("actividad", QStringLiteral("Actividad"), "TextActividad", &Empresa::actividad),
            T::campo("modalidad", QStringLiteral("Modalidad"), "CmbModalidad", &Empresa::modalidad),
            T::campo("nss", QStringLiteral("Afiliación S.S"), "TextNSS", &Empresa::nss),
            T::campo("clave", QStringLiteral("Clave"), "", &Empresa::clave),
            T::campo("trabajadores", QString(), "", &Empresa::trabajadores),
            T::campo("rpreventivos", QString(), "", &Empresa::rpreventivos),
        };
        // The names must match the column keys above; these two columns are read but left out of
        // what the register writes.
        t.soloLectura({QStringLiteral("trabajadores"), QStringLiteral("rpreventivos")});
        // The form's record block: captions in the even grid columns, fields in the odd ones, from
        // row 1 (row 0 is the registration key's, when the form shows it). The CIF is in the strip
        // above the block, beside the search.
        using S = SitioCampo;
        // Builds a single-line placement from its caption, maximum length, row, first column,
        // column span and the caption's object name; for example "direccion" sits on row 2 from
        // column 1, spans 5 columns and takes up to 255 characters.
        const auto linea
            = [](const char *rotulo, int limite, int fila, int columna, int columnas, const char *nombre) {
                  return S::en(S::Linea, QString::fromUtf8(rotulo), fila, columna, columnas)
                      .hasta(limite)
                      .rotuloNombrado(QLatin1String(nombre));
              };
        // cif, clave, trabajadores and rpreventivos get no place in this block: the CIF box is
        // built in the search strip, and the key and the counts are added by the form code as rows
        // of their own.
        t.colocar({
            {"nombre", linea("Nombre:", 255, 1, 1, 3, "Label2")},
            {"nss", linea("Afiliación S.S:", 50, 1, 5, 1, "Label25")},
            {"direccion", linea("Dirección:", 255, 2, 1, 5, "Label3")},
            {"cpostal", linea("Código Postal:", 5, 3, 1, 1, "Label4")},
            {"municipio", linea("Localidad:", 255, 3, 3, 1, "Label5")},
            {"poblacion",
                S::en(S::Lista, QStringLiteral("Provincia:"), 3, 5).rotuloNombrado(QStringLiteral("Label6"))},
            {"telefono", linea("Teléfono:", 50, 4, 1, 1, "Label7")},
            {"modalidad",
                S::en(S::Lista, QStringLiteral("Modalidad:"), 4, 3, 3)
                    .escribible()
                    .rotuloNombrado(QStringLiteral("Label8"))},
            {"actividad",
                S::en(S::Varias, QStringLiteral("Actividad:"), 5, 1, 5)
                    .deLineas(2)
                    .rotuloNombrado(QStringLiteral("Label9"))},
        });
        return t;
    }();
    return tabla;
}
