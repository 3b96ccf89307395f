#pragma once

#include "platform/DbConnection.h"
#include "platform/tx/TxDocument.h"
#include "reports/EditorInforme.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// A fresh working database for one test, seeded row by row, and an editor double: a document of
// its own that the reports write into, the options it was last given, and a record of the editor
// calls (each use of the control preceded by its options, "informe=0" then "hojaapaisada=0"; "Tx"
// at the first use, "mostrar", "descargar").
class BaseInformes
{
public:
    BaseInformes() { nueva(); }

    void nueva()
    {
        QFile::remove(path());
        QFile::copy(m_folder.folder().templateDatabase(), path());
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        m_tx.reset();
        llamadas.clear();
        informe = true;
        hojaapaisada = true;
        textoAlMostrar.clear();
    }

    QString path() const { return m_folder.folder().workingDatabase(); }

    // One row; the map's keys are the columns, a null QVariant is NULL.
    bool fila(const QString &tabla, const QVariantMap &valores) const
    {
        QStringList marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas << QStringLiteral("?");
        DbConnection db(path());
        return db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabla, valores.keys().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
            valores.values());
    }

    ContextoInforme contexto()
    {
        ContextoInforme c;
        c.baseDatos = path();
        c.editor.Tx = [this](const OpcionesEditor &opciones) {
            recibir(opciones);
            llamadas << QStringLiteral("informe=%1").arg(opciones.informe)
                     << QStringLiteral("hojaapaisada=%1").arg(opciones.apaisada);
            if (!m_tx) {
                m_tx = std::make_unique<TxDocument>();
                llamadas << QStringLiteral("Tx");
            }
            return m_tx.get();
        };
        c.editor.mostrarModal = [this](const OpcionesEditor &opciones) {
            recibir(opciones);
            llamadas << QStringLiteral("mostrar");
            textoAlMostrar = m_tx ? m_tx->text() : QString();
        };
        c.editor.descargar = [this] { llamadas << QStringLiteral("descargar"); };
        return c;
    }

    // The editor's document; nullptr until a report used the control.
    TxDocument *tx() const { return m_tx.get(); }

    QStringList llamadas;
    // The options the editor was last loaded or shown with; true until a report gives them.
    bool informe = true;
    bool hojaapaisada = true;
    QString textoAlMostrar;

private:
    void recibir(const OpcionesEditor &opciones)
    {
        informe = opciones.informe;
        hojaapaisada = opciones.apaisada;
    }

    TestFolder m_folder;
    std::unique_ptr<TxDocument> m_tx;
};
