/*
 * Handles element identifiers on top of one splitter. separar_identificador cuts off the first two
 * characters, and rechazo compares them with a register's foreign prefixes. identificadorGuardado
 * adds the register's own prefix when it is missing, and identificadorMostrado strips any first
 * two characters. Refusal messages name the kind from the static tipos() table.
 */
#include "IdentificadorElemento.h"

namespace IdentificadorElemento {

const QList<TipoElemento> &tipos()
{
    static const QList<TipoElemento> lista = {
        {QStringLiteral("mq"), QStringLiteral("una máquina")},
        {QStringLiteral("ma"), QStringLiteral("un medio auxiliar")},
        {QStringLiteral("do"), QStringLiteral("un documento")},
        {QStringLiteral("pc"), QStringLiteral("una protección colectiva")},
        {QStringLiteral("pa"), QStringLiteral("un primer auxilio")},
        {QStringLiteral("ac"), QStringLiteral("un acopio")},
        {QStringLiteral("se"), QStringLiteral("una señalización")},
        {QStringLiteral("sh"), QStringLiteral("un servicio higiénico")},
        {QStringLiteral("al"), QStringLiteral("un almacén")},
        {QStringLiteral("ta"), QStringLiteral("un taller")},
        {QStringLiteral("ei"), QStringLiteral("extinción de incendios")},
    };
    return lista;
}

void separar_identificador(const QString &s, int n, QString &cabeza, QString &resto)
{
    if (n < 0) {
        cabeza.clear();
        resto.clear();
        return;
    }
    cabeza = s.left(n);
    // For s = "mq123" and n = 2, cabeza is "mq" and resto is "123"; for s = "m", cabeza is "m" and
    // resto is empty.
    resto = s.length() > n ? s.mid(n) : QString();
}

QString mensajePrefijoAjeno(const QString &prefijo, const QString &destino)
{
    QString formato;
    // There is no break, so when prefixes repeat the last match wins; a prefix not in the table
    // leaves formato empty in the message.
    for (const TipoElemento &t : tipos())
        if (t.prefijo == prefijo)
            formato = t.formato;
    return QStringLiteral(
        "Atención la identificación tiene el formato de %1 teclee un identificador distinto para %2")
        .arg(formato, destino);
}

QList<PrefijoAjeno> prefijosAjenos(const QStringList &orden, const QString &destino)
{
    QList<PrefijoAjeno> out;
    for (const QString &p : orden)
        out.append({p, mensajePrefijoAjeno(p, destino)});
    return out;
}

std::optional<QString> rechazo(const QString &tecleado, const QList<PrefijoAjeno> &ajenos)
{
    QString cabeza;
    QString resto;
    separar_identificador(tecleado, 2, cabeza, resto);
    // Only the first matching prefix's message is returned. A text shorter than two characters can
    // never match a two-letter prefix.
    for (const PrefijoAjeno &a : ajenos)
        if (cabeza == a.prefijo)
            return a.mensaje;
    return std::nullopt;
}

QString identificadorGuardado(const QString &tecleado, const QString &propio)
{
    QString cabeza;
    QString resto;
    separar_identificador(tecleado, 2, cabeza, resto);
    // With own prefix "mq", "mq12" stays as it is and "12" becomes "mq12", but "MQ12" becomes
    // "mqMQ12" because the test is case-sensitive.
    return cabeza == propio ? tecleado : propio + tecleado;
}

QString identificadorMostrado(const QString &guardado)
{
    QString cabeza;
    QString resto;
    separar_identificador(guardado, 2, cabeza, resto);
    // The prefix is not checked, so "ma7" and "mq7" both show as "7".
    return resto;
}

} // namespace IdentificadorElemento
