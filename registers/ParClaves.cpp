/*
 * Keeps two combo boxes in step by position, so choosing a name chooses the key at the same index.
 * Every path that changes the name list's index ends in enPaso, which moves the key list after it.
 * cargar and cargarEmpresas refill both lists with their signals blocked, so a refill never
 * triggers enPaso or the cursor handler. mostrarClave matches a stored key by text in the key list
 * and then takes that position, so the name follows from the key and not the other way round.
 */
#include "ParClaves.h"

#include "EmpresasEnLista.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

ParClaves::ParClaves(QComboBox *nombres, QComboBox *claves, Hueco hueco, QObject *parent)
    : QObject(parent)
    , m_nombres(nombres)
    , m_claves(claves)
    , m_hueco(hueco)
{
    connect(m_nombres, qOverload<int>(&QComboBox::currentIndexChanged), this, &ParClaves::enPaso);
    // Whoever chooses the key, it reads from its beginning.
    connect(m_claves, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (m_claves->lineEdit())
            m_claves->lineEdit()->setCursorPosition(0);
    });
}

void ParClaves::enPaso(int index)
{
    // An index past the end of the key list leaves it unchanged. -1 still goes through and clears
    // the key list's choice.
    if (index >= m_claves->count())
        return;
    m_claves->setCurrentIndex(index);
    const QString texto = index >= 0 ? m_claves->itemText(index) : QString();
    // Writes the edit text back to the entry's text even when the index did not change. This
    // covers an edit text that differs from it, such as the stored spelling put there by
    // mostrarClave.
    if (m_claves->isEditable() && m_claves->currentText() != texto)
        m_claves->setEditText(texto);
}

void ParClaves::empezar()
{
    m_nombres->clear();
    m_claves->clear();
    if (m_hueco == ConHueco) {
        m_nombres->addItem(QString());
        m_claves->addItem(QString());
    }
}

void ParClaves::cargar(const QList<QPair<QString, QString>> &entradas)
{
    // Blocked so that enPaso and the cursor handler do not run for each item added during the
    // refill.
    const QSignalBlocker bloqueoNombres(m_nombres);
    const QSignalBlocker bloqueoClaves(m_claves);
    empezar();
    for (const auto &[nombre, clave] : entradas) {
        m_nombres->addItem(nombre);
        m_claves->addItem(clave);
    }
    m_nombres->setCurrentIndex(-1);
    m_claves->setCurrentIndex(-1);
    if (m_claves->isEditable())
        m_claves->setEditText(QString());
}

Resultado<> ParClaves::cargarEmpresas(const QString &databasePath)
{
    const auto empresas = leerEmpresasEnLista(databasePath);
    if (!empresas) {
        const QSignalBlocker bloqueoNombres(m_nombres);
        const QSignalBlocker bloqueoClaves(m_claves);
        m_nombres->clear();
        m_claves->clear();
        return Resultado<>::fallo(empresas.error());
    }
    QList<QPair<QString, QString>> entradas;
    for (const EmpresaEnLista &e : *empresas)
        entradas.append({e.nombre, e.cif});
    cargar(entradas);
    return Hecho {};
}

void ParClaves::mostrarClave(const QString &clave)
{
    int index = -1;
    if (!clave.isEmpty()) {
        // With ConHueco the search skips the blank entry at 0, so a key only ever matches a real
        // entry.
        const int desde = m_hueco == ConHueco ? 1 : 0;
        for (int i = desde; i < m_claves->count() && index < 0; ++i)
            if (m_claves->itemText(i) == clave)
                index = i;
        // The exact pass runs first. With keys "A1" and "a1", the key "a1" picks "a1". The key
        // "A1" is found by this pass only when the exact pass found nothing.
        for (int i = desde; i < m_claves->count() && index < 0; ++i)
            if (m_claves->itemText(i).compare(clave, Qt::CaseInsensitive) == 0)
                index = i;
    }
    if (index < 0) {
        vaciar();
        return;
    }
    m_nombres->setCurrentIndex(index);
    enPaso(index);
    // The key list shows the spelling asked for (for example "a1" where the entry reads "A1"), and
    // its signals stay quiet while this is written.
    const QSignalBlocker bloqueo(m_claves);
    m_claves->setEditText(clave);
}

bool ParClaves::seleccionarClave(const QString &clave)
{
    const int index = m_claves->findText(clave, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    m_nombres->setCurrentIndex(index);
    enPaso(index);
    return true;
}

bool ParClaves::seleccionarPrimera()
{
    if (cuantas() < 1)
        return false;
    m_nombres->setCurrentIndex(m_hueco == ConHueco ? 1 : 0);
    // enPaso is called directly because an unchanged name index emits no currentIndexChanged, and
    // the key list would otherwise keep what it had.
    enPaso(m_nombres->currentIndex());
    return true;
}

void ParClaves::vaciar()
{
    // Without ConHueco, index 0 is the first real entry. -1 is used only when the lists are empty.
    m_nombres->setCurrentIndex(m_nombres->count() > 0 ? 0 : -1);
    enPaso(m_nombres->currentIndex());
}

QString ParClaves::clave() const { return m_claves->currentText(); }

int ParClaves::cuantas() const
{
    // The blank entry is subtracted only when the list holds items. With ConHueco, 3 items give 2
    // and an empty list gives 0, not -1.
    return m_nombres->count() - (m_hueco == ConHueco && m_nombres->count() > 0 ? 1 : 0);
}
