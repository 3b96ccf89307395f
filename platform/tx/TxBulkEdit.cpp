/*
 * Opens one edit block, with undo turned off, on each part the content has, body first as kind 0;
 * the destructor closes every block it opened.
 */
#include "TxBulkEdit.h"

TxBulkEdit::TxBulkEdit(TxContent &content)
{
    for (int kind : {0, int(TxContent::Header), int(TxContent::FirstHeader), int(TxContent::Footer),
             int(TxContent::FirstFooter)}) {
        QTextDocument *doc = content.part(TxContent::Kind(kind));
        if (!doc)
            continue;
        doc->setUndoRedoEnabled(false);
        m_blocks.emplace_back(doc);
        m_blocks.back().beginEditBlock();
    }
}

TxBulkEdit::~TxBulkEdit()
{
    for (QTextCursor &cursor : m_blocks)
        cursor.endEditBlock();
}
