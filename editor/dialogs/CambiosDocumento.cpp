#include "CambiosDocumento.h"

#include "platform/tx/TxDocument.h"

#include <QTextDocument>
#include <tuple>

namespace {

constexpr TxDocument::Part Partes[] = {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
    TxDocument::Footer, TxDocument::FirstFooter};

auto campos(const TxPageSettings &p)
{
    return std::tie(p.pageWidth, p.pageHeight, p.marginL, p.marginT, p.marginR, p.marginB, p.headerPosition,
        p.footerPosition);
}

} // namespace

CambiosDocumento::CambiosDocumento(TxDocument &doc, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
{
    // A whole file read in is the document as loaded.
    connect(&m_doc, &TxDocument::contentReplaced, this, &CambiosDocumento::marcarGuardado);
    marcarGuardado();
}

// Each part's own modified flag follows its undo history, so an edit undone is no change.
void CambiosDocumento::marcarGuardado()
{
    m_doc.setUnmodified();
    m_pagina = m_doc.content().page;
    m_tipos = m_doc.headerFooterKinds();
}

bool CambiosDocumento::modificado() const
{
    for (TxDocument::Part kind : Partes) {
        const QTextDocument *part = m_doc.part(kind);
        if (part && part->isModified())
            return true;
    }
    return campos(m_doc.content().page) != campos(m_pagina) || m_doc.headerFooterKinds() != m_tipos;
}
