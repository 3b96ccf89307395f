#include "DiarioReversion.h"

#include "ArchivoNormal.h"

#include <QFileInfo>

namespace DiarioReversion {

QString ruta(const QString &fichero) { return fichero + QStringLiteral("-journal"); }

Resultado<bool> pendiente(const QString &fichero)
{
    const QString diario = ruta(fichero);
    const QString clase = ArchivoNormal::clase(diario);
    if (!clase.isEmpty() || QFileInfo(diario).isDir())
        return Resultado<bool>::fallo(
            QStringLiteral("A su lado está «%1», que no es un archivo, sino %2: SQLite lo leería como el "
                           "diario de reversión del archivo.")
                .arg(QFileInfo(diario).fileName(), clase.isEmpty() ? QStringLiteral("una carpeta") : clase));
    if (!QFileInfo::exists(diario))
        return false;
    const auto principio = ArchivoNormal::principio(diario, 1);
    if (!principio)
        return Resultado<bool>::fallo(
            QStringLiteral("No se puede leer el diario de reversión que tiene al lado, «%1»: %2")
                .arg(QFileInfo(diario).fileName(), principio.error()));
    return !principio->bytes.isEmpty() && principio->bytes.at(0) != 0;
}

} // namespace DiarioReversion
