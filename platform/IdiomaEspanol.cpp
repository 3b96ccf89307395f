/*
 * Makes Qt speak Spanish by setting the default locale and installing two translators. Qt's own
 * Spanish file comes from its translations folder when present, and a fixed table supplies the
 * texts it lacks. It also builds the program's file dialogs. Each dialog is Qt's non-native one
 * with a proxy model that writes modification dates in the Spanish short format but still sorts
 * them by the real time.
 */
#include "IdiomaEspanol.h"

#include "CarpetaDialogos.h"
#include "Prompter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QTranslator>

namespace {

// Texts Qt's Spanish translation does not carry: some moved to new contexts in Qt 6, the print
// dialog's duplex and page-list options and its printer properties' tab were never translated.
class TextosQueFaltan : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // No file is ever loaded into this translator, so it reports itself not empty by hand.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        struct Texto
        {
            const char *contexto;
            const char *original;
            const char *espanol;
        };
        static const Texto textos[] = {
            {"QAbstractFileIconProvider", "Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "Drive", "Unidad"},
            {"QAbstractFileIconProvider", "File", "Archivo"},
            {"QAbstractFileIconProvider", "%1 File", "Archivo %1"},
            {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
            {"QPrintSettingsOutput", "Pages", "Páginas"},
            {"QPrintSettingsOutput",
                "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
                "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
                "Indique páginas o intervalos separados por comas. Un intervalo son dos números "
                "separados por un guion. Por ejemplo: 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
            {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
            {"QPrintSettingsOutput", "Off", "Desactivada"},
            {"QPrintSettingsOutput", "Long side binding", "Encuadernación por el lado largo"},
            {"QPrintSettingsOutput", "Short side binding", "Encuadernación por el lado corto"},
            {"QPrintPropertiesWidget", "Advanced", "Avanzadas"},
            {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
                "Hay opciones que se contradicen. Corríjalas, por favor."},
        };
        // Lookup is a linear scan needing an exact match on both context and source;
        // disambiguation and plural count are ignored. An empty answer lets Qt fall back to
        // another translator or to the source text.
        for (const Texto &t : textos)
            if (qstrcmp(context, t.contexto) == 0 && qstrcmp(source, t.original) == 0)
                return QString::fromUtf8(t.espanol);
        return QString();
    }
};

// The file list's dates as the Spanish locale writes them (Qt writes them in the machine's
// locale), still sorted by the real time.
class FechasEnEspanol : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Column 3 of QFileSystemModel is the modification date.
        if (role == Qt::DisplayRole && index.column() == 3) {
            // Any other source model keeps its own text.
            if (const auto *modelo = qobject_cast<const QFileSystemModel *>(sourceModel()))
                return QLocale().toString(modelo->lastModified(mapToSource(index)), QLocale::ShortFormat);
        }
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    // lessThan is given source indexes, so lastModified is asked without mapping.
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override
    {
        const auto *modelo = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (modelo && a.column() == 3)
            return modelo->lastModified(a) < modelo->lastModified(b);
        return QSortFilterProxyModel::lessThan(a, b);
    }
};

} // namespace

namespace IdiomaEspanol {

void instalar()
{
    // QLocale() elsewhere, such as in FechasEnEspanol, now formats as Spain's Spanish.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    auto *qt = new QTranslator(QCoreApplication::instance());
    // Qt searches the translator installed last first, so TextosQueFaltan is consulted before
    // qtbase. When qtbase's Spanish file is missing, only the fixed table is installed.
    if (qt->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(new TextosQueFaltan(QCoreApplication::instance()));
}

std::unique_ptr<DialogoFicheros> dialogoFicheros(const FileDialogRequest &request, QWidget *parent)
{
    // A request without a folder would open wherever the process happens to stand: the program
    // folder, which is not the user's.
    const QString carpeta = request.folder.isEmpty() ? CarpetaDialogos::inicial(QString()) : request.folder;
    auto dialog = std::make_unique<DialogoFicheros>(parent, request.title, carpeta, request.filter);
    // Qt honours setProxyModel only in its own dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new FechasEnEspanol(dialog.get()));
    if (request.kind == FileDialogRequest::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // Overwrite confirmation is shown only when the request asks for it.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Opening accepts exactly one file that already exists.
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

} // namespace IdiomaEspanol
