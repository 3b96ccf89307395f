/*
 * Turns an errno value into a Spanish sentence by a linear search of a fixed table, with a
 * numbered fallback for any value the table lacks.
 */
#include "ErroresSistema.h"

#include <cerrno>

QString textoErrorSistema(int numero)
{
    struct Texto
    {
        int numero;
        const char *texto;
    };
    // Function-local static built once; the keys are the <cerrno> names, so each entry matches
    // whatever number the platform gives that name, and their order does not matter because the
    // search below reads every entry until one matches.
    static const Texto textos[] = {
        {EPERM, "Operación no permitida"},
        {ENOENT, "No existe el archivo o la carpeta"},
        {EIO, "Error de entrada/salida"},
        {ENXIO, "No existe el dispositivo o la dirección"},
        {EBADF, "Descriptor de archivo no válido"},
        {ENOMEM, "No hay memoria suficiente"},
        {EACCES, "Permiso denegado"},
        {EBUSY, "El dispositivo o el recurso está ocupado"},
        {EEXIST, "El archivo ya existe"},
        {EXDEV, "No se puede mover entre sistemas de archivos distintos"},
        {ENODEV, "No existe el dispositivo"},
        {ENOTDIR, "No es una carpeta"},
        {EISDIR, "Es una carpeta"},
        {EINVAL, "Argumento no válido"},
        {ENFILE, "Demasiados archivos abiertos en el sistema"},
        {EMFILE, "Demasiados archivos abiertos"},
        {ETXTBSY, "El archivo está en uso"},
        {EFBIG, "El archivo es demasiado grande"},
        {ENOSPC, "No queda espacio en el dispositivo"},
        {ESPIPE, "Búsqueda no válida"},
        {EROFS, "El sistema de archivos es de solo lectura"},
        {EMLINK, "Demasiados enlaces"},
        {ENAMETOOLONG, "El nombre del archivo es demasiado largo"},
        {ENOTEMPTY, "La carpeta no está vacía"},
        {ELOOP, "Demasiados niveles de enlaces simbólicos"},
        {EDQUOT, "Se ha superado la cuota de disco"},
        {ESTALE, "El archivo de red ya no está disponible"},
        {ENOTCONN, "El punto de conexión no está conectado"},
        {ETIMEDOUT, "Se ha agotado el tiempo de espera"},
    };
    for (const Texto &t : textos)
        if (t.numero == numero)
            return QString::fromUtf8(t.texto);
    // Any value not listed, zero or negative ones included, still yields a readable message: 0
    // gives "Error del sistema número 0".
    return QStringLiteral("Error del sistema número %1").arg(numero);
}
