/*
 * Keeps the open project: the working database made from the template, the file it was loaded
 * from, its name and its modified flag, shown as a window title through the sink. Opening goes
 * through revisarApertura, convertirVersion and cargar. The first checks the file's type, rolls
 * back an unfinished save into a private copy, copies a WAL-mode file, and checks header and
 * schema against the template. The last rebuilds the working database from the file's rows. Saving
 * checks the working database's integrity before copying it over the target, and every public file
 * operation holds a VueltaACarpeta so the current directory is restored on each return.
 */
#include "CProyecto.h"

#include "ArchivoNormal.h"
#include "CargaDatos.h"
#include "DiarioReversion.h"
#include "RegistroWal.h"
#include "platform/CarpetaDialogos.h"
#include "platform/DbConnection.h"
#include "platform/FileCopy.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Cuts at the last dot of the whole path and keeps the folder: "d/obra.oto" gives "d/obra", and a
// path with no dot stays whole.
QString sinExtension(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.left(dot);
}

// Quotes a name as an SQL identifier by doubling inner double quotes: a"b becomes "a""b".
QString identificador(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Matches without regard to case, as SQLite names do; a query that fails counts as the column
// being absent.
bool tieneColumna(DbConnection &db, const QString &table, const QString &column)
{
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        return false;
    while (q.next())
        if (q.value(0).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every project operation ends back in the program folder, wherever a file dialog left the
// current directory.
class VueltaACarpeta
{
public:
    explicit VueltaACarpeta(const ProgramFolder &folder)
        : m_folder(folder)
    {
    }
    // Restoring in the destructor covers every early return of a Resultado as well as the normal
    // one.
    ~VueltaACarpeta() { m_folder.restoreCurrent(); }

private:
    const ProgramFolder &m_folder;
};

QString noSeAbre(const QString &fich, const QString &motivo)
{
    return QStringLiteral("No se puede abrir el archivo: ") + fich + QStringLiteral(". ") + motivo;
}

// Reads `size` bytes from `offset`, most significant first: bytes 0x10 0x00 give 4096. The caller
// keeps offset plus size within the array.
quint32 bigEndian(const QByteArray &bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

} // namespace

const QString &CProyecto::versionActual()
{
    static const QString v = QStringLiteral("Astrevia 2.1");
    return v;
}

const QString &CProyecto::prefijoTitulo()
{
    static const QString t = QStringLiteral("Ley 32/2006. Fendral Architecture. 2008");
    return t;
}

FileDialogRequest CProyecto::dialogoProyecto(FileDialogRequest::Kind kind, const QString &titulo) const
{
    FileDialogRequest request;
    request.kind = kind;
    request.title = titulo;
    request.folder = CarpetaDialogos::inicial(m_fichero);
    request.filter = QStringLiteral("Archivos de intercambio de datos (*.oto)");
    if (kind == FileDialogRequest::Save)
        request.defaultSuffix = QStringLiteral("oto");
    return request;
}

std::unique_ptr<CProyecto> CProyecto::crear(const ProgramFolder &folder, TitleSink titulo, QString *error)
{
    std::unique_ptr<CProyecto> p(new CProyecto(folder, std::move(titulo)));
    // The object is built first but dropped when the copy fails, so a null result with *error
    // filled means there is no project.
    if (!FileCopy::replace(folder.templateDatabase(), folder.workingDatabase(), error))
        return nullptr;
    return p;
}

CProyecto::CProyecto(const ProgramFolder &folder, TitleSink titulo)
    : m_folder(folder)
    , m_titulo(std::move(titulo))
    , m_nombre(QStringLiteral("Nuevo"))
{
    refrescaTitulo();
}

QString CProyecto::titulo() const
{
    QString t = prefijoTitulo() + QLatin1Char(' ');
    // A saved, modified project reads as the prefix, a space, the path in brackets and an
    // asterisk; with no file the brackets hold "Nuevo".
    t += m_fichero.isEmpty() ? QStringLiteral("[Nuevo]") : QLatin1Char('[') + m_fichero + QLatin1Char(']');
    if (m_modificado)
        t += QLatin1Char('*');
    return t;
}

void CProyecto::refrescaTitulo()
{
    if (m_titulo)
        m_titulo(titulo());
}

void CProyecto::modificar()
{
    m_modificado = true;
    refrescaTitulo();
}

Resultado<> CProyecto::Nuevo()
{
    const VueltaACarpeta vuelta(m_folder);
    QString error;
    // The copy runs before any member changes, so a failed copy leaves the previous project's
    // state and title intact.
    if (!FileCopy::replace(m_folder.templateDatabase(), m_folder.workingDatabase(), &error))
        return Resultado<>::fallo(QStringLiteral("No se ha podido crear el proyecto nuevo: ") + error);
    // A new project is a new object in every respect but its address: nothing that holds the
    // project can be left pointing at a released one.
    m_fichero.clear();
    m_nombre = QStringLiteral("Nuevo");
    m_modificado = false;
    refrescaTitulo();
    return Hecho {};
}

bool CProyecto::esArchivoProyecto(const QString &path, QString *motivo)
{
    auto no = [motivo](const QString &why) {
        if (motivo)
            *motivo = why;
        return false;
    };
    // The SQLite database header is the first 100 bytes, so that is all that is read.
    const auto principio = ArchivoNormal::principio(path, 100);
    if (!principio)
        return no(principio.error());
    const QByteArray &header = principio->bytes;
    const qint64 size = principio->tamanyo;
    // The magic string's own terminating zero byte is part of the 16 bytes compared.
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return no(QStringLiteral("No es un archivo de datos del programa."));
    quint32 pageSize = bigEndian(header, 16, 2);
    // In the header's two-byte page size field the value 1 stands for 65536, which does not fit in
    // two bytes.
    if (pageSize == 1)
        pageSize = 65536;
    // The page count times the page size is the least size a whole file has: 10 pages of 4096 need
    // 40960 bytes, so a 30000-byte file is refused. A zero count skips the test.
    const quint32 pages = bigEndian(header, 28, 4);
    // The page count in the header is trustworthy only when the two change counters agree.
    if (bigEndian(header, 24, 4) == bigEndian(header, 92, 4) && pages > 0 && qint64(pages) * pageSize > size)
        return no(QStringLiteral("El archivo está incompleto o dañado."));
    DbConnection db(path, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q,
            QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'empresa' "
                           "COLLATE NOCASE"))
        || !q.next())
        return no(QStringLiteral("El archivo está dañado o no es un archivo de datos del programa."));
    // A readable database without a table named empresa is refused here.
    if (q.value(0).toInt() < 1)
        return no(QStringLiteral("El archivo no contiene los datos de un proyecto."));
    return true;
}

QString CProyecto::ObtenerVersion(const QString &fichero) const
{
    DbConnection db(fichero, DbConnection::ReadOnly);
    QSqlQuery q;
    // The first column of the first row is taken whatever its name; a missing or empty table gives
    // an empty string.
    if (!db.exec(q, QStringLiteral("SELECT * FROM version")) || !q.next())
        return QString();
    return Db::text(q.value(0));
}

void CProyecto::convertir(const QString &fichero, const QString &version) const
{
    const QString clave = QStringLiteral("ALTER TABLE empresa  ADD COLUMN clave TEXT(11);");
    const QString propietario
        = QStringLiteral("ALTER TABLE medios_auxiliares  ADD COLUMN propietario TEXT(255);");
    QStringList statements;
    // The propietario column is added unless the version equals the one literal compared here;
    // clave is added for every version.
    if (version != QLatin1String("Astrevia 2.0"))
        statements << propietario;
    statements << clave;
    // Each statement on its own connection; one that fails (the column exists) is skipped.
    for (const QString &sql : statements) {
        DbConnection db(fichero);
        db.run(sql);
    }
    // The file claims the current version only when it really has what that version needs.
    DbConnection db(fichero);
    if (tieneColumna(db, QStringLiteral("empresa"), QStringLiteral("clave"))
        && tieneColumna(db, QStringLiteral("medios_auxiliares"), QStringLiteral("propietario")))
        escribeVersion(fichero, versionActual());
}

void CProyecto::escribeVersion(const QString &fichero, const QString &texto) const
{
    DbConnection db(fichero);
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("SELECT * FROM version LIMIT 1")))
        return;
    // The version table's column is read from the result rather than named in code, so any column
    // name works.
    const QString column = q.record().fieldName(0);
    if (column.isEmpty())
        return;
    // The reading statement is released before the update runs on the same connection.
    q.finish();
    // Only the row with the lowest rowid is updated; an empty table is left with no version.
    db.run(QStringLiteral("UPDATE version SET %1 = ? WHERE rowid = (SELECT MIN(rowid) FROM version)")
               .arg(identificador(column)),
        {texto});
}

bool CProyecto::esArchivoDelPrograma(const QString &path) const
{
    return FileCopy::sameFile(path, m_folder.workingDatabase())
        || FileCopy::sameFile(path, m_folder.templateDatabase());
}

const ComprobacionProyecto &CProyecto::comprobacion()
{
    // A template that could not be read is read again next time.
    if (!m_comprobacion || m_comprobacion->sinPlantilla())
        m_comprobacion.emplace(m_folder.templateDatabase());
    return *m_comprobacion;
}

Resultado<CProyecto::Apertura> CProyecto::revisarApertura(const QString &fich)
{
    const VueltaACarpeta vuelta(m_folder);
    auto rechazo
        = [&fich](const QString &motivo) { return Resultado<Apertura>::fallo(noSeAbre(fich, motivo)); };
    // The file's type before anything opens it, and the journal beside it before SQLite does.
    if (const QString clase = ArchivoNormal::clase(fich); !clase.isEmpty())
        return rechazo(QStringLiteral("No es un archivo, sino %1.").arg(clase));
    // pendiente fails when the journal cannot be judged; otherwise its value is true when a save
    // into the file was left unfinished.
    const auto pendiente = DiarioReversion::pendiente(fich);
    if (!pendiente)
        return rechazo(pendiente.error());
    Apertura apertura;
    apertura.origen = fich;
    if (*pendiente) {
        // Shared, so copies of the Apertura keep the temporary folder, and the recovered file in
        // it, until the last one is gone.
        apertura.copia
            = std::make_shared<QTemporaryDir>(m_folder.dataFolder() + QStringLiteral("/recuperado-XXXXXX"));
        if (!apertura.copia->isValid())
            return rechazo(QStringLiteral("No se puede preparar la recuperación en la carpeta %1: %2")
                               .arg(m_folder.dataFolder(), apertura.copia->errorString()));
        const auto recuperado = DiarioReversion::recuperar(fich, apertura.copia->path());
        if (!recuperado)
            return rechazo(recuperado.error());
        // From here every check reads the recovered copy; diario being set makes cargar open the
        // project modified.
        apertura.origen = *recuperado;
        apertura.diario = DiarioReversion::ruta(fich);
    }
    // Read in WAL mode, the file would have SQLite make files beside it: it is read from a copy.
    if (const auto cabecera = ArchivoNormal::principio(apertura.origen, 100);
        cabecera && RegistroWal::activo(cabecera->bytes)) {
        // A recovered file reuses its recovery folder rather than making a second one.
        if (!apertura.copia)
            apertura.copia
                = std::make_shared<QTemporaryDir>(m_folder.dataFolder() + QStringLiteral("/wal-XXXXXX"));
        if (!apertura.copia->isValid())
            return rechazo(QStringLiteral("No se puede preparar una copia en la carpeta %1: %2")
                               .arg(m_folder.dataFolder(), apertura.copia->errorString()));
        // The WAL copy goes into its own subfolder, apart from any recovered file already there.
        const QString carpeta = apertura.copia->path() + QStringLiteral("/wal");
        const auto copiado = QDir().mkpath(carpeta)
            ? RegistroWal::copiar(apertura.origen, carpeta)
            : Resultado<QString>::fallo(
                QStringLiteral("No se puede preparar una copia en la carpeta %1.").arg(carpeta));
        if (!copiado)
            return rechazo(copiado.error());
        apertura.origen = *copiado;
    }
    QString motivo;
    // esArchivoProyecto reads the header again, so a header that could not be read above is
    // reported here.
    if (!esArchivoProyecto(apertura.origen, &motivo))
        return rechazo(motivo);
    // This tests the path the user chose, not the copy it may have been read from.
    if (FileCopy::sameFile(fich, m_folder.workingDatabase()))
        return Resultado<Apertura>::fallo(
            QStringLiteral("No se puede abrir como proyecto la base de datos de trabajo: ") + fich);
    // Before any question, and before the conversion writes into the file.
    if (const auto problema
        = comprobacion().revisarApertura(apertura.origen, versionActual(), &apertura.version))
        return rechazo(*problema);
    // A file without a version table reads an empty version, which differs from the current one,
    // so it counts as old.
    apertura.antigua = apertura.version != versionActual();
    return apertura;
}

Resultado<> CProyecto::convertirVersion(const QString &fich, const Apertura &apertura)
{
    const VueltaACarpeta vuelta(m_folder);
    // convertir writes into origen, which is the user's file itself unless revisarApertura made a
    // private copy.
    convertir(apertura.origen, apertura.version);
    // Schema only: the converted file must have every template table and column.
    if (const auto falta = comprobacion().revisar(apertura.origen, ComprobacionProyecto::Esquema))
        return Resultado<>::fallo(noSeAbre(fich, *falta));
    return Hecho {};
}

Resultado<> CProyecto::cargar(const QString &fich, const Apertura &apertura)
{
    const VueltaACarpeta vuelta(m_folder);
    // Never a copy of the file itself: see CargaDatos.
    if (const auto r = CargaDatos::cargar(m_folder.templateDatabase(), comprobacion().tablas(),
            apertura.origen, m_folder.workingDatabase());
        !r)
        return Resultado<>::fallo(noSeAbre(fich, r.error()));
    // Members change only after the load succeeds, so a failure leaves the open project as it was.
    m_nombre = sinExtension(fich);
    m_fichero = fich;
    m_modificado = !apertura.diario.isEmpty();
    refrescaTitulo();
    return Hecho {};
}

Resultado<> CProyecto::escribir(const QString &fich)
{
    // The check reads the working database before anything touches fich, so a refusal writes
    // nothing.
    if (const auto danyo = ComprobacionProyecto::integridad(m_folder.workingDatabase()))
        return Resultado<>::fallo(
            QStringLiteral("No se puede guardar el proyecto en %1: la comprobación de SQLite "
                           "encuentra daños en sus datos («%2»), y se escribiría una copia "
                           "dañada. No se ha escrito nada.")
                .arg(fich, *danyo));
    QString error;
    if (!FileCopy::puedeReemplazar(fich, &error))
        return Resultado<>::fallo(error);
    // A pending journal beside fich is undone first, before the working database is copied over
    // it.
    if (const auto r = DiarioReversion::deshacer(fich); !r)
        return Resultado<>::fallo(
            QStringLiteral("No se puede guardar el proyecto en %1: %2 No se ha escrito nada.")
                .arg(fich, r.error()));
    if (!FileCopy::replace(m_folder.workingDatabase(), fich, &error))
        return Resultado<>::fallo(error);
    // A journal SQLite no longer plays (emptied or zeroed) may still lie there.
    DiarioReversion::retirar(fich);
    return Hecho {};
}

Resultado<> CProyecto::Guardar()
{
    const VueltaACarpeta vuelta(m_folder);
    // With no file named there is nowhere to save; only GuardarFicheroComo names one.
    if (m_fichero.isEmpty())
        return Resultado<>::fallo(QStringLiteral("El proyecto no tiene archivo."));
    if (const auto r = escribir(m_fichero); !r)
        return r;
    // The flag clears only after a successful write; a failure keeps the asterisk in the title.
    m_modificado = false;
    refrescaTitulo();
    return Hecho {};
}

Resultado<> CProyecto::GuardarFicheroComo(const QString &fich)
{
    const VueltaACarpeta vuelta(m_folder);
    // Saving over the working database or the template would overwrite the program's own data.
    if (esArchivoDelPrograma(fich))
        return Resultado<>::fallo(
            QStringLiteral("No se puede guardar el proyecto sobre un archivo de datos del programa: ")
            + fich);
    if (const auto r = escribir(fich); !r)
        return r;
    // The chosen file becomes the project's file only once it is written.
    m_fichero = fich;
    m_modificado = false;
    refrescaTitulo();
    return Hecho {};
}
