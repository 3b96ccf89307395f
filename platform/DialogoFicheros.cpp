#include "DialogoFicheros.h"

#include "Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

QString DialogoFicheros::elegido() const
{
    if (result() != QDialog::Accepted)
        return QString();
    return m_escrito.isEmpty() ? selectedFiles().value(0) : m_escrito;
}

// A typed name with quotes is checked here as Qt checks any other (a folder is entered, the
// dialog's ending added, an existing file asked about before it is replaced, a missing one
// refused when opening), with Qt's own words; every other name is left to Qt.
void DialogoFicheros::accept()
{
    auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QString texto = edit ? edit->text() : QString();
    m_escrito.clear();
    if (!texto.contains(u'"')) {
        QFileDialog::accept();
        return;
    }
    // One name between quotes, as the user may write any name, is that name (unless a file has
    // the quotes in its name).
    const bool entreComillas
        = texto.size() > 2 && texto.startsWith(u'"') && texto.endsWith(u'"') && texto.count(u'"') == 2;
    if (entreComillas && !QFileInfo::exists(directory().absoluteFilePath(texto)))
        texto = texto.mid(1, texto.size() - 2);
    QString path = texto.startsWith(QLatin1String("~/")) ? QDir::home().filePath(texto.mid(2))
                                                         : directory().absoluteFilePath(texto);
    QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(info.absoluteFilePath());
        edit->clear();
        return;
    }
    if (!defaultSuffix().isEmpty() && !info.fileName().contains(u'.')) {
        path += u'.' + defaultSuffix();
        info.setFile(path);
    }
    if (acceptMode() == AcceptOpen) {
        if (!info.isFile()) {
            Prompter::current().message(Prompter::Exclamation, windowTitle(),
                QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                    .arg(info.fileName()),
                Prompter::Ok);
            return;
        }
    } else if (info.exists() && !testOption(DontConfirmOverwrite)) {
        const QString pregunta
            = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName());
        if (Prompter::ask(Prompter::Exclamation, windowTitle(), pregunta, Prompter::Yes | Prompter::No)
            != Prompter::Yes)
            return;
    }
    m_escrito = QDir::cleanPath(info.absoluteFilePath());
    QDialog::accept();
}
