#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Element identifiers: a two-letter kind prefix followed by the text the user types ("mq123").
// Machines, auxiliary means and documents each own one prefix and refuse an identifier that
// begins with another kind's, so that an identifier tells at sight what it names. Prefix tests
// compare exact characters, letter case included; key uniqueness (the records) ignores case.
namespace IdentificadorElemento {

struct TipoElemento
{
    QString prefijo; // "mq"
    QString formato; // "una máquina": how the refusal names the kind
};

// Every kind, owned or not: "mq", "ma", "do", "pc", "pa", "ac", "se", "sh", "al", "ta", "ei".
const QList<TipoElemento> &tipos();

// `cabeza` := the first n characters of s (all of s when shorter), `resto` := the rest (empty
// when s has n characters or fewer). A negative n is refused like the original's overflow: the
// out-values are left empty.
void separar_identificador(const QString &s, int n, QString &cabeza, QString &resto);

// The refusal message for an identifier of kind `prefijo` typed where `destino` ("la máquina")
// is expected: "Atención la identificación tiene el formato de ... teclee un identificador
// distinto para la máquina".
QString mensajePrefijoAjeno(const QString &prefijo, const QString &destino);

struct PrefijoAjeno
{
    QString prefijo;
    QString mensaje;
};

// The foreign prefixes of one register, in the order it tests them, with their messages.
QList<PrefijoAjeno> prefijosAjenos(const QStringList &orden, const QString &destino);

// The message of the first foreign prefix that the typed text begins with (exact characters);
// nothing when the text may be used.
std::optional<QString> rechazo(const QString &tecleado, const QList<PrefijoAjeno> &ajenos);

// The identifier stored for a typed text: unchanged when it already begins with the register's
// own prefix (exact characters), else the own prefix in front. Neither trimmed nor re-cased.
QString identificadorGuardado(const QString &tecleado, const QString &propio);

// What the entry box shows of a stored identifier: all but its first two characters, whatever
// they are.
QString identificadorMostrado(const QString &guardado);

} // namespace IdentificadorElemento
