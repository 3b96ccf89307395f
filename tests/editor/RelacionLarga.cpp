/*
 * Builds a long RTF list of workers as test data and finds the progress window while it is
 * visible.
 */
#include "RelacionLarga.h"

#include <QApplication>
#include <QWidget>

QByteArray relacionLarga(int filas, const QByteArray &cierre)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 RELACION DE TRABAJADORES\\par\n";
    for (int i = 1; i <= filas; ++i) {
        const QByteArray n = QByteArray::number(i);
        // A page break goes before rows 1001, 2001 and so on, but not before the first thousand.
        if (i % 1000 == 1 && i > 1)
            rtf += "\\page\n"; // each thousand on pages of their own
        // A company heading goes before rows 1, 41, 81 and so on.
        if (i % 40 == 1)
            rtf += "\\pard Empresa " + n + "\\par\n";
        // For row 7, the middle cell reads "000007X".
        rtf += "\\trowd\\cellx3000\\cellx6000\\cellx9000\\intbl Trabajador " + n + "\\cell 00000" + n
            + "X\\cell Oficial de primera\\cell\\row\n";
    }
    return rtf + cierre;
}

QWidget *ventanaProgreso()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ProgressWindow") && w->isVisible())
            return w;
    return nullptr;
}
