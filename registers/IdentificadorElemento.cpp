/*
 * Holds the table of element kinds and the prefix rules that enforce it. prefijosAjenos builds,
 * from tipos, the refusals for every kind but a register's own. rechazo matches a typed text's
 * first two characters against that list. identificadorGuardado and identificadorMostrado add or
 * strip the prefix between storage and the entry box.
 */
#include "IdentificadorElemento.h"

namespace IdentificadorElemento {

const QList<TipoElemento> &tipos()
{
    static const QList<TipoElemento> lista = {
        {QStringLiteral("mq"), QStringLiteral("una máquina")},
        {QStringLiteral("pc"), QStringLiteral("una protección colectiva")},
        {QStringLiteral("ei"), QStringLiteral("una extinción de incendios")},
        {QStringLiteral("pa"), QStringLiteral("un primer auxilio")},
        {QStringLiteral("ac"), QStringLiteral("un acopio")},
        {QStringLiteral("se"), QStringLiteral("una señalización")},
        {QStringLiteral("sh"), QStringLiteral("un servicio higiénico")},
        {QStringLiteral("al"), QStringLiteral("un almacén")},
        {QStringLiteral("ta"), QStringLiteral("un taller")},
        {QStringLiteral("ma"), QStringLiteral("un medio auxiliar")},
        {QStringLiteral("do"), QStringLiteral("un documento")},
    };
    return lista;
}

std::pair<QString, QString> separar_identificador(const QString &texto, int n)
{
    // QString::left and mid already cope with an n past the end; only a negative n needs this
    // guard.
    if (n < 0)
        return {};
    return {texto.left(n), texto.mid(n)};
}

QString mensajePrefijoAjeno(const QString &formato, const QString &destino)
{
    return QStringLiteral(
        "Atención la identificación tiene el formato de %1 teclee un identificador distinto para %2")
        .arg(formato, destino);
}

QList<PrefijoAjeno> prefijosAjenos(const QString &propio, const QString &destino)
{
    QList<PrefijoAjeno> out;
    for (const TipoElemento &t : tipos())
        if (t.prefijo != propio)
            out.append({t.prefijo, mensajePrefijoAjeno(t.formato, destino)});
    return out;
}

std::optional<QString> rechazo(const QString &tecleado, const QList<PrefijoAjeno> &ajenos)
{
    // The head is always two characters, whatever the prefix length. For example, "mq123" typed
    // where "do" is expected returns the message for "una máquina".
    const QString cabeza = separar_identificador(tecleado, 2).first;
    for (const PrefijoAjeno &a : ajenos)
        if (cabeza == a.prefijo)
            return a.mensaje;
    return std::nullopt;
}

QString identificadorGuardado(const QString &tecleado, const QString &propio)
{
    const QString cabeza = separar_identificador(tecleado, int(propio.size())).first;
    // With propio "do", both "do12" and "12" are stored as "do12", while "DO12" becomes "doDO12"
    // because the comparison is exact.
    return cabeza == propio ? tecleado : propio + tecleado;
}

// "do12" shows as "12".
QString identificadorMostrado(const QString &guardado) { return separar_identificador(guardado, 2).second; }

} // namespace IdentificadorElemento
