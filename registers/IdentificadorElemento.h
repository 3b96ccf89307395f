#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Element identifiers: a two-letter kind prefix followed by the text the user types ("mq123",
// "do12"). Machines, auxiliary means and documents each own one prefix and refuse an identifier
// that begins with another kind's, so that an identifier tells at sight what it names. Prefix
// tests compare exact characters, letter case included; key uniqueness (the records) ignores case.
namespace IdentificadorElemento {

struct TipoElemento
{
    QString prefijo; // "mq"
    QString formato; // "una máquina": how the refusal names the kind
};

// Every kind, owned or not: "mq", "pc", "ei", "pa", "ac", "se", "sh", "al", "ta", "ma", "do".
const QList<TipoElemento> &tipos();

// The first n characters of `texto` (all of it when shorter) and the rest (empty when `texto` has
// n characters or fewer). A negative n is refused like the original's overflow: both are empty.
std::pair<QString, QString> separar_identificador(const QString &texto, int n);

// The refusal message for an identifier of the kind worded `formato` ("una máquina") typed where
// `destino` ("el documento") is expected.
QString mensajePrefijoAjeno(const QString &formato, const QString &destino);

struct PrefijoAjeno
{
    QString prefijo;
    QString mensaje;
};

// Every kind but `propio`, each with the message that refuses it where `destino` is expected.
// A register whose wording differs for one kind replaces that entry's message.
QList<PrefijoAjeno> prefijosAjenos(const QString &propio, const QString &destino);

// The message of the foreign prefix that the typed text begins with (exact characters); nothing
// when the text may be used.
std::optional<QString> rechazo(const QString &tecleado, const QList<PrefijoAjeno> &ajenos);

// The identifier stored for a typed text: unchanged when it already begins with the register's
// own prefix (exact characters), else the own prefix in front. Neither trimmed nor re-cased.
QString identificadorGuardado(const QString &tecleado, const QString &propio);

// What the entry box shows of a stored identifier: all but its first two characters, whatever
// they are.
QString identificadorMostrado(const QString &guardado);

} // namespace IdentificadorElemento
