#pragma once

#include "TxContent.h"

#include <QTextCursor>
#include <vector>

// Holds every part of a fresh TxContent in one edit block, without undo, while a reader fills it.
// Qt rebuilds a document's whole frame tree, and a laid-out document relays its root frame, at
// the end of every edit that adds a table; inside one block that happens once, when it closes,
// so a document of n tables is read in time linear in n instead of its square.
class TxBulkEdit
{
public:
    explicit TxBulkEdit(TxContent &content);
    ~TxBulkEdit();
    TxBulkEdit(const TxBulkEdit &) = delete;
    TxBulkEdit &operator=(const TxBulkEdit &) = delete;

private:
    std::vector<QTextCursor> m_blocks;
};
