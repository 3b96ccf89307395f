/*
 * Splits SQL into capitalised words and quoted names, skipping comments, literal numbers and
 * punctuation. reglasTabla keeps each word that is not known. For example, "CREATE TABLE t (a
 * INTEGER, b TEXT DEFAULT 'x')" with columns a and b and types INTEGER and TEXT leaves DEFAULT and
 * X.
 */
#include "ReglasTabla.h"

namespace {

bool letraDeNombre(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The names and words of an SQL text in order, as SQLite's tokenizer splits it: bare words, and
// names in "", `` or []; texts in '' count as names too, since SQLite takes one where a name goes.
QStringList palabras(const QString &sql)
{
    QStringList fuera;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // A "--" comment runs to the end of its line.
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // An unclosed comment runs to the end of the text.
            const qsizetype fin = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = fin < 0 ? n : fin + 2;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('\'')
            || c == QLatin1Char('[')) {
            // Square brackets close with "]"; every other quote closes with itself.
            const QChar cierre = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString nombre;
            ++i;
            while (i < n) {
                if (sql.at(i) == cierre) {
                    // A closing quote written twice stands for itself.
                    if (cierre != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == cierre) {
                        nombre += cierre;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                nombre += sql.at(i++);
            }
            fuera << nombre.toUpper();
        } else if (letraDeNombre(c) && !c.isDigit()) {
            const qsizetype inicio = i;
            while (i < n && letraDeNombre(sql.at(i)))
                ++i;
            fuera << sql.mid(inicio, i - inicio).toUpper();
        } else if (c.isDigit()) {
            // A number is skipped whole, with its letters and dots, so 1.5e3 or 0x1F adds no word.
            while (i < n && (letraDeNombre(sql.at(i)) || sql.at(i) == QLatin1Char('.')))
                ++i;
        } else {
            ++i;
        }
    }
    return fuera;
}

} // namespace

QStringList reglasTabla(
    const QString &sql, const QString &tabla, const QStringList &columnas, const QStringList &tipos)
{
    // The known words are compared in capitals, as palabras returns them.
    QStringList conocidas {QStringLiteral("CREATE"), QStringLiteral("TABLE"), tabla.toUpper()};
    for (const QString &c : columnas)
        conocidas << c.toUpper();
    // A type is split like the statement, so "VARCHAR(20)" adds only VARCHAR, since its number is
    // dropped.
    for (const QString &t : tipos)
        conocidas << palabras(t);
    QStringList reglas;
    // Every occurrence of an unknown word is kept, so a repeated rule appears more than once.
    for (const QString &p : palabras(sql))
        if (!conocidas.contains(p))
            reglas << p;
    return reglas;
}

bool tablaVirtual(const QString &sql)
{
    const QStringList p = palabras(sql);
    // The second word of "CREATE VIRTUAL TABLE ..." is VIRTUAL; a plain table has TABLE there.
    return p.size() > 1 && p.at(1) == QLatin1String("VIRTUAL");
}
