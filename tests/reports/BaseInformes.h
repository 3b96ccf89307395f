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
// its own that the reports write into, the two project flags, and a record of the editor calls
// ("Tx" at the first use of the control, "mostrar", "descargar").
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
        c.editor.ponerInforme = [this](bool v) {
            informe = v;
            llamadas << QStringLiteral("informe=%1").arg(v);
        };
        c.editor.ponerHojaApaisada = [this](bool v) {
            hojaapaisada = v;
            llamadas << QStringLiteral("hojaapaisada=%1").arg(v);
        };
        c.editor.Tx = [this] {
            if (!m_tx) {
                m_tx = std::make_unique<TxDocument>();
                llamadas << QStringLiteral("Tx");
            }
            return m_tx.get();
        };
        c.editor.mostrarModal = [this] {
            llamadas << QStringLiteral("mostrar");
            textoAlMostrar = m_tx ? m_tx->text() : QString();
        };
        c.editor.descargar = [this] { llamadas << QStringLiteral("descargar"); };
        return c;
    }

    // The editor's document; nullptr until a report used the control.
    TxDocument *tx() const { return m_tx.get(); }

    QStringList llamadas;
    bool informe = true;
    bool hojaapaisada = true;
    QString textoAlMostrar;

private:
    TestFolder m_folder;
    std::unique_ptr<TxDocument> m_tx;
};
