#pragma once

#include "platform/tx/TxContent.h"

#include <QObject>

class TxDocument;

// Whether the user changed a document since it was last kept: loaded, exported, or shown to
// the user (what a report or a sheet's opener wrote before showing it is the starting point,
// not a change). Text and formats of every part count, as do the page and the header and
// footer kinds; undoing back to the kept state is no change.
class CambiosDocumento : public QObject
{
    Q_OBJECT
public:
    explicit CambiosDocumento(TxDocument &doc, QObject *parent = nullptr);

    // The document as it stands now is the one kept.
    void marcarGuardado();
    bool modificado() const;

private:
    TxDocument &m_doc;
    TxPageSettings m_pagina;
    int m_tipos = 0;
};
