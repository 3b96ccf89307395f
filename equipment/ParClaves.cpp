/*
 * Keeps a visible name list and a key list paired by position. cargar fills both with a blank row
 * first, and each change of the name list's index reaches enPaso, which moves the key list to the
 * same row and writes that row's text as the edit text. mostrarClave works the other way: it finds
 * a key's row, selects the matching name, then puts back the stored spelling. vaciar falls back to
 * the blank row.
 */
#include "ParClaves.h"

#include <QComboBox>
#include <QSignalBlocker>

ParClaves::ParClaves(QComboBox *nombres, QComboBox *claves, QObject *parent)
    : QObject(parent)
    , m_nombres(nombres)
    , m_claves(claves)
{
    connect(m_nombres, qOverload<int>(&QComboBox::currentIndexChanged), this, &ParClaves::enPaso);
}

void ParClaves::enPaso(int index)
{
    // Blocked so that moving the key list emits no signals of its own; index -1 gives an empty
    // edit text.
    const QSignalBlocker bloqueo(m_claves);
    m_claves->setCurrentIndex(index);
    m_claves->setEditText(index >= 0 ? m_claves->itemText(index) : QString());
}

void ParClaves::cargar(const QList<QPair<QString, QString>> &entradas)
{
    // Both lists are blocked, so refilling never reaches enPaso; the blank row at 0 keeps name row
    // i paired with key row i.
    const QSignalBlocker bloqueoNombres(m_nombres);
    const QSignalBlocker bloqueoClaves(m_claves);
    m_nombres->clear();
    m_claves->clear();
    m_nombres->addItem(QString());
    m_claves->addItem(QString());
    for (const auto &[nombre, clave] : entradas) {
        m_nombres->addItem(nombre);
        m_claves->addItem(clave);
    }
    m_nombres->setCurrentIndex(-1);
    m_claves->setCurrentIndex(-1);
    m_claves->setEditText(QString());
}

void ParClaves::mostrarClave(const QString &clave)
{
    int index = -1;
    if (!clave.isEmpty()) {
        // Row 0 is the blank entry, so both searches start at 1. An exact match wins over a
        // case-insensitive one: with rows "B12" and "b12", the key "b12" picks "b12".
        for (int i = 1; i < m_claves->count() && index < 0; ++i)
            if (m_claves->itemText(i) == clave)
                index = i;
        for (int i = 1; i < m_claves->count() && index < 0; ++i)
            if (m_claves->itemText(i).compare(clave, Qt::CaseInsensitive) == 0)
                index = i;
    }
    if (index < 0) {
        vaciar();
        return;
    }
    // When the index changes, this already calls enPaso through the signal. The explicit call
    // below covers an unchanged index, which emits nothing.
    m_nombres->setCurrentIndex(index);
    enPaso(index);
    const QSignalBlocker bloqueo(m_claves);
    // The stored spelling replaces the row's text, so a key found without regard to case still
    // shows as it was stored.
    m_claves->setEditText(clave);
}

void ParClaves::vaciar()
{
    m_nombres->setCurrentIndex(m_nombres->count() > 0 ? 0 : -1);
    enPaso(m_nombres->currentIndex());
}

QString ParClaves::clave() const { return m_claves->currentText(); }
