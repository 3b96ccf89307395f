#include "IdentificadorElemento.h"

namespace IdentificadorElemento {

namespace {
struct Tipo
{
    const char *prefijo;
    const char *nombre;
};

// The order in which a typed head is tested: the first kind that matches names the refusal.
const Tipo kTipos[] = {
    {"mq", "una máquina"},
    {"pc", "una protección colectiva"},
    {"ei", "una extinción de incendios"},
    {"pa", "un primer auxilio"},
    {"ac", "un acopio"},
    {"se", "una señalización"},
    {"sh", "un servicio higiénico"},
    {"al", "un almacén"},
    {"ta", "un taller"},
    {"ma", "un medio auxiliar"},
    {"do", "un documento"},
};
} // namespace

std::pair<QString, QString> separar_identificador(const QString &texto, int n)
{
    return {texto.left(n), texto.mid(n)};
}

QString tipoAjeno(const QString &cabeza, const QString &propio)
{
    for (const Tipo &t : kTipos) {
        const QString prefijo = QString::fromUtf8(t.prefijo);
        if (prefijo != propio && cabeza == prefijo)
            return QString::fromUtf8(t.nombre);
    }
    return QString();
}

QString completar(const QString &texto, const QString &propio)
{
    const QString cabeza = separar_identificador(texto, int(propio.size())).first;
    return cabeza == propio ? texto : propio + texto;
}

} // namespace IdentificadorElemento
