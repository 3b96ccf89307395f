/*
 * Builds the about dialog: a fixed-size window whose full-size picture label carries the cover
 * image with the version text. A white legal warning sits near the bottom and a version label
 * stays hidden. Two helpers stand in for a system-information tool and a registry lookup that this
 * platform lacks.
 */
#include "frmAbout.h"

#include "platform/Prompter.h"
#include "registers/IconosPrograma.h"

#include <QLabel>

// Both text labels are children of `Picture1`, which covers the whole dialog, so their geometry is
// in dialog coordinates.
frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Picture1(new QLabel(this))
    , lblDisclaimer(new QLabel(Picture1))
    , lblVersion(new QLabel(Picture1))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(IconosPrograma::programa());
    // This comes to 511 × 416 pixels. It must be set before the lines below, because `rect()`,
    // `width()` and `height()` size the picture and the labels from it.
    setFixedSize(7665 / 15, 6240 / 15);
    setWindowTitle(QStringLiteral("Acerca de ") + Prompter::defaultTitle());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rect());
    Picture1->setPixmap(IconosPrograma::portada(
        width(), height(), QStringLiteral("Versión ") + QStringLiteral(ASTREVIA_VERSION)));
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setStyleSheet(QStringLiteral("color: white; font-family: Verdana; font-size: 8pt;"));
    lblDisclaimer->setText(QStringLiteral(
        "Advertencia: este programa está protegido por las leyes de derechos de autor y otros tratados "
        "internacionales. La reproducción o distribución no autorizadas de este programa, o de cualquier "
        "parte del mismo, está penada por la ley."));
    // The warning gets 16-pixel side margins and is 64 pixels tall, starting 96 pixels above the
    // bottom edge, so 32 pixels stay clear below it.
    lblDisclaimer->setGeometry(16, height() - 96, width() - 32, 64);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setGeometry(width() - 130, 8, 120, 16);
    lblVersion->setText(QStringLiteral(ASTREVIA_VERSION));
    // The version already appears in the cover image's text, so this label stays hidden.
    lblVersion->hide();
}

void frmAbout::StartSysInfo()
{
    Prompter::current().message(Prompter::NoIcon, QString(),
        QStringLiteral("La información del sistema no está disponible en este momento"), Prompter::Ok);
}

bool frmAbout::GetKeyValue(quint32, const QString &, const QString &, QString &KeyVal)
{
    // The output is cleared so that a caller always sees an empty value along with the false
    // result.
    KeyVal.clear();
    return false;
}
