#pragma once

#include <QString>
#include <utility>

// Element identifiers: a two-letter kind prefix followed by the user's text ("do12", "mq7").
// Every register that keys its records this way splits what the user typed, refuses a text that
// begins with another kind's prefix and puts its own prefix in front.
namespace IdentificadorElemento {

// The first `n` characters of `texto` and the rest (a shorter text is all head).
std::pair<QString, QString> separar_identificador(const QString &texto, int n);

// The kind whose prefix `cabeza` is, among every kind but `propio`, tested exactly and with regard
// to case in the fixed order machine, collective protection, fire extinguishing, first aid,
// stockpile, signage, sanitary service, store, workshop, auxiliary means, document. Answers its
// name with its article ("una máquina", "un almacén"), or an empty text when no other kind has it.
QString tipoAjeno(const QString &cabeza, const QString &propio);

// The identifier to store: `texto` itself when it already begins with `propio` (exactly, with
// regard to case), otherwise `propio` followed by the whole text.
QString completar(const QString &texto, const QString &propio);

} // namespace IdentificadorElemento
