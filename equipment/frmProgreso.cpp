/*
 * Builds the fixed-size, frameless progress window: a group box titled with the wait message,
 * holding a 0–100 bar that starts at 0, centred on the primary screen. Callers drive the bar
 * directly through the public PBplanes member.
 */
#include "frmProgreso.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

frmProgreso::frmProgreso(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Frame1(new QGroupBox(QStringLiteral("Actualizando Datos. Por favor espere...."), this))
    , PBplanes(new QProgressBar(Frame1))
{
    setObjectName(QStringLiteral("frmProgreso"));
    setAccessibleName(QStringLiteral("Actualizando Datos"));
    setWindowModality(Qt::ApplicationModal);
    // Set to false, so showing the window also activates it.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // 6855 x 1470 twips, with an outline along the edge.
    setFixedSize(457, 98);
    // The selector names this class, so the outline applies to this window only.
    // WA_StyledBackground is what lets a plain QWidget subclass paint the style-sheet border.
    setStyleSheet(QStringLiteral("frmProgreso { border: 1px solid palette(dark); }"));
    setAttribute(Qt::WA_StyledBackground);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PBplanes->setObjectName(QStringLiteral("PBplanes"));
    PBplanes->setAccessibleName(QStringLiteral("Progreso"));
    PBplanes->setRange(0, 100);
    PBplanes->setValue(0);
    auto *dentro = new QVBoxLayout(Frame1);
    dentro->addWidget(PBplanes);
    auto *fuera = new QVBoxLayout(this);
    fuera->setContentsMargins(8, 8, 8, 8);
    fuera->addWidget(Frame1);
    // Centred once, at construction; with no primary screen the window keeps its default position.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}
