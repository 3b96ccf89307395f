/*
 * Builds each editor dialog over one shared document whose only character is a selected image,
 * then checks its object name and title. Before the dialog is shown, every input child must have
 * an object name and a spoken name. After mostrar makes the dialog active, Tab is sent from the
 * first listed field and the focus is compared step by step. The test then checks the OK and
 * Cancel names and captions, that OK is the default button, and that Escape rejects.
 */
#include "DialogoDePrueba.h"

#include "editor/dialogs/UpDown.h"
#include "editor/dialogs/frmEscalaImg.h"
#include "editor/dialogs/frmFramesDlg.h"
#include "editor/dialogs/frmImageDlg.h"
#include "editor/dialogs/frmPageDlg.h"
#include "editor/dialogs/frmPropiedadesEncabezado.h"
#include "editor/dialogs/frmTableDlg.h"

#include "platform/tx/TxDocument.h"

#include <QAbstractButton>
#include <QComboBox>

using namespace DialogoDePrueba;

// What every dialog of the editor owes its users: its Spanish title, each field named as the
// program knows it and announced by its visible label, the keyboard walking the fields in
// reading order, and a button for each way out.
class TstDialogosEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fieldsAreNamed_data();
    void fieldsAreNamed();

private:
    // Holds the directory of the image file that initTestCase inserts once for all rows.
    QTemporaryDir m_dir;
    TxDocument m_doc;
    // Passed by address to frmPageDlg. The flag is shared by every row that builds that dialog.
    bool m_indice = false;
};

// A selected image, so that the image dialog enables all it has.
void TstDialogosEditor::initTestCase()
{
    // The image is inserted as a character, so selecting from 0 with length 1 makes it the
    // selection.
    QVERIFY(m_doc.objects().insertAsChar(Tx::ObjectImage, imagen(m_dir), -1, 100, 100));
    m_doc.setSelStart(0);
    m_doc.setSelLength(1);
}

void TstDialogosEditor::fieldsAreNamed_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tabOrder"); // the fields Tab walks through, in order
    QTest::addColumn<QStringList>("buttons"); // OK and Cancel: object name and caption

    QTest::newRow("frmEscalaImg") << "frmEscalaImg"
                                  << "Escalado de imagen" << QStringList {"txtX", "txtY", "chkProporcion"}
                                  << QStringList {"Com_Aceptar", "&Aceptar", "BtnCancelar", "&Cancelar"};
    QTest::newRow("frmImageDlg") << "frmImageDlg"
                                 << "Atributos de la imagen"
                                 // Tab enters the options at the one chosen; the arrows move between them.
                                 << QStringList {"optEmbed", "cboFileFormats", "txtLeftBorder",
                                        "txtTopBorder", "txtRightBorder", "txtBottomBorder"}
                                 << QStringList {"btnOK", "Aceptar", "btnCancel", "Cancelar"};
    QTest::newRow("frmFramesDlg") << "frmFramesDlg"
                                  << "Marcos de párrafo"
                                  << QStringList {"chkLeft", "chkRight", "chkTop", "chkBottom", "chkTabLines",
                                         "chkDoubleLines", "chkConnectedFrames", "cboLineWidth",
                                         "cboTextDistance"}
                                  << QStringList {"cmdOK", "Aceptar", "cmdCancel", "Cancelar"};
    QTest::newRow("frmTableDlg") << "frmTableDlg"
                                 << "Atributos de la tabla" << QStringList {"cboRows", "cboColumns"}
                                 << QStringList {"btnOK", "Aceptar", "btnCancel", "Cancelar"};
    QTest::newRow("frmPropiedadesEncabezado")
        << "frmPropiedadesEncabezado"
        << "Propiedades de Encabezado y Pie de página"
        << QStringList {"txtHeader", "txtFooter", "chkFirstPageDifferent"}
        << QStringList {"BtnAceptar", "&Aceptar", "BtnCancelar", "&Cancelar"};
    QTest::newRow("frmPageDlg") << "frmPageDlg"
                                << "Configurar página"
                                << QStringList {"cboPaperSize", "txtPaperWidth", "txtPaperHeight",
                                       "txtLeftMargin", "txtTopMargin", "txtRightMargin", "txtBottomMargin"}
                                << QStringList {"btnOK", "Ok", "btnCancel", "Cancel"};
}

void TstDialogosEditor::fieldsAreNamed()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QStringList, tabOrder);
    QFETCH(QStringList, buttons);

    std::unique_ptr<QDialog> d;
    if (dialog == QLatin1String("frmEscalaImg"))
        d = std::make_unique<frmEscalaImg>();
    else if (dialog == QLatin1String("frmImageDlg"))
        d = std::make_unique<frmImageDlg>(&m_doc, 2);
    else if (dialog == QLatin1String("frmFramesDlg"))
        d = std::make_unique<frmFramesDlg>(&m_doc);
    else if (dialog == QLatin1String("frmTableDlg"))
        d = std::make_unique<frmTableDlg>(&m_doc);
    else if (dialog == QLatin1String("frmPropiedadesEncabezado"))
        d = std::make_unique<frmPropiedadesEncabezado>(&m_doc);
    else
        d = std::make_unique<frmPageDlg>(&m_doc, &m_indice, 2);

    QCOMPARE(d->objectName(), dialog);
    QCOMPARE(d->windowTitle(), title);
    // findChildren searches all descendants, not only direct children, so widgets inside group
    // boxes are checked too.
    for (QWidget *w : d->findChildren<QWidget *>()) {
        const bool field = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QAbstractButton *>(w) || qobject_cast<UpDown *>(w);
        if (!field || qobject_cast<QComboBox *>(w->parentWidget()))
            continue; // the text part inside an editable list
        QVERIFY2(!w->objectName().isEmpty(), qPrintable(dialog + ": " + w->metaObject()->className()));
        // A button without an accessible name is announced by its visible text, so its caption is
        // enough. Any other field needs an accessible name.
        const QString spoken = w->accessibleName().isEmpty() && qobject_cast<QAbstractButton *>(w)
            ? qobject_cast<QAbstractButton *>(w)->text()
            : w->accessibleName();
        QVERIFY2(!spoken.isEmpty(), qPrintable(dialog + "." + w->objectName()));
    }

    QVERIFY(mostrar(d.get()));
    // The first field gets focus with the same reason a Tab would give, and each later key goes to
    // whatever widget then has focus.
    campo<QWidget>(d.get(), tabOrder.first().toLatin1())->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < tabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        // In an editable list, focus lands on its inner line edit, so the list's own name is
        // compared instead.
        if (qobject_cast<QComboBox *>(now->parentWidget()))
            now = now->parentWidget();
        QCOMPARE(now->objectName(), tabOrder[i]);
    }
    auto *ok = campo<QPushButton>(d.get(), buttons[0].toLatin1());
    QCOMPARE(ok->text(), buttons[1]);
    // OK must be the default button, so that Enter accepts the dialog from any field.
    QVERIFY(ok->isDefault());
    QCOMPARE(campo<QPushButton>(d.get(), buttons[2].toLatin1())->text(), buttons[3]);
    // Escape closes the dialog without any button being clicked, and the result must be Rejected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

QTEST_MAIN(TstDialogosEditor)
#include "tst_dialogoseditor.moc"
