#include "editor/dialogs/InsertarImagen.h"

#include <QtTest>

// The image commands themselves are tested through the editor window (tests/editor).
class TstFiltroImagen : public QObject
{
    Q_OBJECT
private slots:
    void dialogFilter_data();
    void dialogFilter();
};

// The control lists its image formats as pairs "description|patterns"; the file dialog wants
// "description (patterns)", whether or not the description already names them.
void TstFiltroImagen::dialogFilter_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("filter");
    const struct
    {
        const char *name;
        const char *pairs;
        const char *filter;
    } rows[] = {
        {"descriptions with their patterns", "Todas las imágenes|*.png;*.jpg|PNG (*.png)|*.png",
            "Todas las imágenes (*.png *.jpg);;PNG (*.png)"},
        {"plain descriptions", "BMP|*.bmp", "BMP (*.bmp)"},
        {"an empty pattern skipped", "JPEG|*.jpg;;*.jpeg", "JPEG (*.jpg *.jpeg)"},
        {"empty", "", ""},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromUtf8(row.pairs) << QString::fromUtf8(row.filter);
}

void TstFiltroImagen::dialogFilter()
{
    QFETCH(QString, pairs);
    QFETCH(QString, filter);
    QCOMPARE(InsertarImagen::filtroDialogo(pairs), filter);
}

QTEST_MAIN(TstFiltroImagen)
#include "tst_filtroimagen.moc"
