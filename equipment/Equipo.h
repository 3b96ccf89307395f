#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// One machine or auxiliary means, by column of its table: texts as QString, the state code as
// int, the check-box indicators as the text "0" or "1", the revision date as QDateTime (invalid:
// no date). A column never set reads as the empty text.
class Equipo
{
public:
    QVariant valor(const QString &columna) const { return m_valores.value(columna); }
    QString texto(const QString &columna) const { return m_valores.value(columna).toString(); }
    void poner(const QString &columna, const QVariant &valor) { m_valores.insert(columna, valor); }

private:
    QHash<QString, QVariant> m_valores;
};
