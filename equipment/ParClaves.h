#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QComboBox;

// A pick-list pair with a blank first entry: names in one list, keys at the same positions in
// a hidden one, whose text is the chosen key. Choosing a name sets the key of its position. A
// stored key is shown by its position in the key list, never by its name, so namesakes never
// swap keys; and the key keeps its stored spelling until the user picks another entry.
class ParClaves : public QObject
{
    Q_OBJECT
public:
    ParClaves(QComboBox *nombres, QComboBox *claves, QObject *parent = nullptr);

    // Refills both lists: the blank entry, then (name, key) in order; nothing chosen.
    void cargar(const QList<QPair<QString, QString>> &entradas);
    // The entry of that key: the first with exactly that key, else the first equal to it without
    // regard to letter case; the blank entry (and an empty key) when none has it.
    void mostrarClave(const QString &clave);
    // The blank entry: no key.
    void vaciar();
    QString clave() const;

    QComboBox *nombres() const { return m_nombres; }
    QComboBox *claves() const { return m_claves; }

private:
    void enPaso(int index);

    QComboBox *m_nombres;
    QComboBox *m_claves;
};
