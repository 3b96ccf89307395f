/*
 * Builds a Qt file-dialog filter from the control's pipe-separated list and, once a file is
 * chosen, inserts it as an image object, reporting a failure in a message box.
 */
#include "InsertarImagen.h"

#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include <QRegularExpression>
#include <QStringList>

namespace InsertarImagen {

QString filtroDialogo(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // A description that already ends in bracketed patterns loses them, so the patterns are not
    // shown twice.
    static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Entries are read two at a time; a trailing description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(ownPatterns);
        const QString patterns
            = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

bool InsertImage(bool bInsertAsCharacter, TxDocument *txText, int nLeft, int nTop, const QString &carpeta)
{
    Q_UNUSED(nLeft)
    Q_UNUSED(nTop)
    FileDialogRequest request;
    request.kind = FileDialogRequest::Open;
    request.title = QStringLiteral("Insert Image");
    request.filter = filtroDialogo(txText->objects().filters());
    request.folder = carpeta;
    const QString file = Prompter::current().fileName(request);
    if (file.isEmpty())
        return false;
    if (txText->objects().insertAsChar(Tx::ObjectImage, file, -1, 100, 100, 0, bInsertAsCharacter ? 1 : 0))
        return true;
    QString description = txText->lastErrorMessage();
    // Trailing full stops are cut, so the message's own ". Error" does not double the punctuation.
    while (description.endsWith(QLatin1Char('.')))
        description.chop(1);
    Prompter::current().message(Prompter::NoIcon, QString(),
        QStringLiteral("No se puede insertar la imagen: %1. Error %2.").arg(file, description), Prompter::Ok);
    return false;
}

} // namespace InsertarImagen
