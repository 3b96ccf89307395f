#pragma once

#include "CamposDocumento.h"
#include "Documento.h"
#include "platform/TextosRejilla.h"
#include "registers/Resultado.h"

#include <QString>
#include <QStringList>
#include <vector>

// The documents the companies hand in (table documentos) and their links to the companies
// (empresa_documento) in one database file. Each operation opens its own connection and closes it
// before returning. Identifiers and CIFs match exactly but without regard to letter case.
//
// A document and its company link are written together: the add, the edit and the delete each run
// in one transaction, so a failure leaves neither an orphan document nor a half-applied change.
// Every operation answers a Resultado and never shows a message box.
class DocumentoRecords
{
public:
    explicit DocumentoRecords(QString databasePath);

    // True when exactly one document has the identifier (two stored with it count as none, as
    // an old file may hold them).
    Existencia estadocumento_en_tabla_documento(const QString &id) const;
    // True when at least one company link names the identifier.
    Existencia estadocumento_en_tabla_empresadocumento(const QString &id) const;
    Resultado<int> ContarRegistros_documentosempresaespecifica(const QString &cif) const;

    // The grid's rows for a company: identifier, name and remarks of each linked document, in the
    // order of the links. A link whose document no longer exists is skipped.
    Resultado<TextosRejilla> documentos_empresa(const QString &cif) const;
    // The first document with the identifier; a failure when there is none.
    Resultado<Documento> cargar_documento(const QString &id) const;
    // The name of the company of the document's first link; "" when it has no link or the
    // company is gone.
    Resultado<QString> empresa_del_documento(const QString &id) const;

    // Stores the document and its link to the company `cif`, both or neither.
    Resultado<> nuevo_documento(const Documento &documento, const QString &cif) const;
    // Rewrites the identifier, name and remarks of the first document with identifier `id` and
    // renames its links; state, situation and revision date, which the tab never shows, stay as
    // stored. The company `cif` must hold a link to it. Both or neither.
    Resultado<> editar_documento(const QString &id, const Documento &documento, const QString &cif) const;
    // Deletes the first document with the identifier and its links: every link once no document
    // keeps the identifier, otherwise the company's own link only. True when a document was
    // deleted, false when none had the identifier.
    Resultado<bool> eliminar_documento(const QString &id, const QString &cif) const;

private:
    Resultado<int> cuenta(const QString &sql, const QString &clave) const;

    QString m_path;
};
