#pragma once

#include "Resultado.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QComboBox;

// A pick-list pair: names in one list, their keys at the same positions in the other (a company's
// CIF beside its name, or the hidden key of a machine's owner, operator or maintainer), kept in
// step: choosing a name chooses its key. A stored key is shown by its position in the key list,
// never by its name, so namesakes never swap keys. With ConHueco both lists start with a blank
// entry, meaning "none"; without it there is no blank entry.
class ParClaves : public QObject
{
    Q_OBJECT
public:
    enum Hueco { SinHueco, ConHueco };

    ParClaves(QComboBox *nombres, QComboBox *claves, Hueco hueco, QObject *parent = nullptr);

    // Refills both lists: the blank entry (ConHueco), then (name, key) in order; nothing chosen.
    void cargar(const QList<QPair<QString, QString>> &entradas);
    // The same with the companies of the database, in table order. Both lists are emptied first,
    // so a failed read leaves them empty rather than showing another project's companies.
    Resultado<> cargarEmpresas(const QString &databasePath);

    // The entry of that key: the first with exactly that key, else the first equal to it without
    // regard to letter case; the key keeps its stored spelling until the user picks another entry.
    // The blank entry (and an empty key) when none has it.
    void mostrarClave(const QString &clave);
    // Chooses the entry with that key, exactly as stored; false (nothing changed) when none has it.
    bool seleccionarClave(const QString &clave);
    // Chooses the first entry after the blank one; false when there is none.
    bool seleccionarPrimera();
    // The blank entry (the first one without ConHueco): no key.
    void vaciar();

    QString clave() const;
    // How many entries the lists hold, the blank one not counted.
    int cuantas() const;

    QComboBox *nombres() const { return m_nombres; }
    QComboBox *claves() const { return m_claves; }

private:
    void enPaso(int index);
    void empezar();

    QComboBox *m_nombres;
    QComboBox *m_claves;
    Hueco m_hueco;
};
