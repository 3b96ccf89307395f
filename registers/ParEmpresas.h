#pragma once

#include "Resultado.h"

#include <QObject>

class QComboBox;

// The pick-list pair of companies that the other registers offer: names in one list, CIFs at the
// same positions in the other, in table order, kept in step (choosing a name chooses its CIF).
// With ConHueco both lists start with an empty entry, meaning "no company" (the machinery owner,
// operator and maintainer lists); without it there is no blank entry.
class ParEmpresas : public QObject
{
    Q_OBJECT
public:
    enum Hueco { SinHueco, ConHueco };

    ParEmpresas(QComboBox *nombres, QComboBox *cifs, Hueco hueco = SinHueco, QObject *parent = nullptr);

    // Refills both lists with nothing chosen. Both are emptied first, so a failed read leaves them
    // empty rather than showing another project's companies.
    Resultado<> cargar(const QString &databasePath);
    // Chooses the first company (after the empty entry); false when there is none.
    bool seleccionarPrimera();
    // Chooses the company with that CIF, exactly as stored; false (nothing chosen) when none has it.
    bool seleccionarCif(const QString &cif);
    // How many companies the lists hold (the empty entry not counted).
    int cuantas() const;

    QComboBox *nombres() const { return m_nombres; }
    QComboBox *cifs() const { return m_cifs; }

private:
    void enPaso(int index);

    QComboBox *m_nombres;
    QComboBox *m_cifs;
    Hueco m_hueco;
};
