#include "EdicionAgrupada.h"

#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"

#include <QTextDocument>

EdicionAgrupada::EdicionAgrupada(TxDocument &tx)
    : m_tx(tx)
    , m_grupo(tx.textCursor()) // a copy of the caret: the group is of the part being written
{
    m_grupo.beginEditBlock();
}

EdicionAgrupada::~EdicionAgrupada()
{
    // Setting a document's page size, even the one it has, starts Qt's layout again from the top
    // in steps: one now, the rest when the view asks for it or on the layout's own timer. Set
    // before the group closes, the close lays out a step instead of the whole report.
    QTextDocument *doc = m_grupo.document();
    if (!doc)
        return; // the document went first, unfinished: there is nothing left to close
    const QSizeF page = doc->pageSize();
    doc->setPageSize(page);
    m_grupo.endEditBlock();
    try {
        m_tx.loadFromMemory(QByteArrayLiteral("{\\rtf1}"), TxCodecs::Rtf, true);
    } catch (...) {
        // The text is complete; only the tables' ids for the editor's commands would be missing.
    }
    doc->setPageSize(page);
}
