#include "EdicionAgrupada.h"

#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"

EdicionAgrupada::EdicionAgrupada(TxDocument &tx)
    : m_tx(tx)
    , m_grupo(tx.activeDocument())
{
    m_grupo.beginEditBlock();
}

EdicionAgrupada::~EdicionAgrupada()
{
    m_grupo.endEditBlock();
    try {
        m_tx.loadFromMemory(QByteArrayLiteral("{\\rtf1}"), TxCodecs::Rtf, true);
    } catch (...) {
        // The text is complete; only the tables' ids for the editor's commands would be missing.
    }
}
