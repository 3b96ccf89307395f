#include "EdicionAgrupada.h"

#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"

#include <QTextDocument>

EdicionAgrupada::EdicionAgrupada(TxDocument &tx)
    : m_tx(tx)
    , m_grupo(tx.activeDocument())
{
    m_grupo.beginEditBlock();
}

EdicionAgrupada::~EdicionAgrupada()
{
    // Without a page size Qt's layout lets every change go; given back, the size starts a new
    // layout of the whole document, done piece by piece.
    QTextDocument *doc = m_grupo.document();
    const QSizeF page = doc->pageSize();
    doc->setPageSize(QSizeF());
    m_grupo.endEditBlock();
    try {
        m_tx.loadFromMemory(QByteArrayLiteral("{\\rtf1}"), TxCodecs::Rtf, true);
    } catch (...) {
        // The text is complete; only the tables' ids for the editor's commands would be missing.
    }
    doc->setPageSize(page);
}
