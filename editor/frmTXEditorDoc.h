#pragma once

#include "editor/OpcionesEditor.h"
#include "platform/tx/TxCodes.h"
#include "registers/Resultado.h"

#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <functional>

class CambiosDocumento;
class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class ServiciosEditor;
class TxButtonBar;
class TxControl;
class TxDocument;
class TxDocumentJob;
class TxRuler;
class TxStatusBar;

// "Previsualización": the program's one word-processor window. Every record sheet and report is
// shown in it; the user edits, prints, previews and exports the document and closes it to
// return to the caller. Reached only through its owner, the editor module, which hands it the
// state every window of the run shares.
class frmTXEditorDoc : public QMainWindow
{
    Q_OBJECT
public:
    // Creating the window runs its start-up: the bars bound, the page set from the options'
    // landscape choice and the default page header written.
    frmTXEditorDoc(ServiciosEditor &servicios, const OpcionesEditor &opciones, QWidget *parent = nullptr);
    ~frmTXEditorDoc() override;

    TxDocument *doc() const;

    TxControl *Tx;
    TxButtonBar *TXButtonBar1;
    TxRuler *TXRuler1;
    TxStatusBar *TXStatusBar1;

    // The options the window was last loaded or shown with.
    const OpcionesEditor &opciones() const { return m_opciones; }
    // The part the user edits in the header/footer mode: HfHeader, HfFooter, or HfNone in the body.
    Tx::HeaderFooterKind encabezadoPieActivo() const { return m_encabezadoPieActivo; }

    // Shows the window modally with `opciones` and returns once it has been closed (and so
    // unloaded).
    void mostrarModal(const OpcionesEditor &opciones);
    // The same while `job` makes the whole document: the window comes up at once with what the
    // caller wrote so far, the job runs under a progress window and its document then takes the
    // place of that beginning, with nothing to undo and nothing changed yet. "Cancelar" or a
    // failed job (its message shown) closes the window without a question.
    void mostrarModalMientras(TxDocumentJob &job, const OpcionesEditor &opciones);
    // While a job makes or reads the document: what the window shows is only its beginning.
    bool trabajoEnCurso() const { return m_trabajoEnCurso; }
    // How mostrarModal runs the window: a local event loop by default. Tests act on the window
    // inside the runner instead of waiting on it.
    using ModalRunner = std::function<void(frmTXEditorDoc &)>;
    static void setModalRunner(ModalRunner runner);

    // A toolbar button or menu item by its key or object name.
    QAction *boton(const QString &key) const { return m_botones.value(key); }
    QAction *menuItem(const QString &name) const;

    static Tx::Format GetFormatFromExtension(const QString &FileName);
    // Replaces the document with the file (asked for when the name is empty); a failed load says
    // why and leaves the document as it was.
    void FileOpenProc(QString FileName);
    // Whether the user changed the document since it was shown, loaded or exported.
    bool documentoModificado() const;

signals:
    // The window closed for good; its owner lets it go.
    void cerrado();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // --- Window (frmTXEditorDoc.cpp, frmTXEditorDocMenus.cpp) -----------------------------------
    void Form_Load();
    void btnPonerEncabezado_Click();
    void PonerEncabezado();
    void AjustarTx();
    void ResizeLo();
    qint16 SiguienteIdTabla();
    void construirMenus();
    void construirToolbar();
    void Toolbar1_ButtonClick(const QString &key);
    void alPulsar(QAction *action, const std::function<void()> &command);
    static void protegido(const std::function<void()> &command);
    QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {});
    void Tx_Error(int number, bool *cancelDisplay);
    void Tx_HeaderFooterActivated(int kind);
    void Tx_HeaderFooterDeactivated();
    void mostrarHastaCerrar();

    // --- Files (frmTXEditorDocFiles.cpp, frmTXEditorDocAbrir.cpp, frmTXEditorDocPdf.cpp) --------
    bool OpenFile(const QString &FileName);
    QString GetExportFileName();
    bool ExportFile(const QString &FileName);
    // Export under the name the user chooses; true once the document was written, which is then
    // the document kept (closing asks nothing until it changes again).
    bool ExportarDocumento();
    void GuardarComo();
    void InsertarTextoFichero();
    void mnuExportarPDF_Click();
    void PrevisualizarPDF();
    // Where the PDF preview is written: "prev.pdf" in the program folder, or in the program's own
    // temporary folder when the program folder cannot be written; empty when neither can be had.
    QString ficheroPrevisualizacion() const;
    // The PDF under a progress window. It fails with the text the user is told when the file
    // could not be written or when the last error the control reported since its count was
    // `erroresAntes` (the command's start) is one, even with the file written; a cancelled write
    // fails with nothing to tell.
    Resultado<> escribirPdf(const QString &path, const QString &doing, int erroresAntes);
    qint32 GenerarIndice();
    void QuitarIndice(qint32 position);
    bool conControl(const std::function<bool()> &operation);
    void mostrarErrorFichero(const QString &description);
    static void puntero(bool espera);

    // --- Printing (frmTXEditorDocPrint.cpp, frmTXEditorDocDialogs.cpp) --------------------------
    void mnuImprimir_Click();
    void ImprimirDocumento();
    void mnuVistaPreliminar_Click();
    // The page setup dialog (frmPageDlg) on the control given; the hidden "Configurar página..."
    // is its one caller.
    void FormatDocProc(TxControl *control);

    // --- Editing and the clipboard (frmTXEditorDocEdit.cpp) -------------------------------------
    void construirMenuEdicion(QMenu *menu, const QString &prefijo, bool atajos);
    void habilitarEdicion(const QString &prefijo);
    void EditCutProc();
    void EditCopyProc();
    void EditDeleteProc();
    void EditPasteProc();
    void EditSelectAll();
    // Whether the clipboard holds something a paste would insert.
    bool puedePegar() const;
    // Each menu sets its items from the control's state as it opens.
    void mnuEdicion_Click();
    void mnuContextual_Click();
    void Tx_KeyDown(int key, int shift, bool *handled);
    void Tx_MouseDown(int button, int shift, int x, int y);
    // Runs an operation of the control and tells the user when the control reported an error.
    void avisarSiFalla(const QString &text, const std::function<void()> &operation);

    // --- Toolbar, view and the header/footer mode (frmTXEditorDocView.cpp) ----------------------
    void construirMenuVer();
    void ActualizarBotones();
    void mnuView_Click();
    void mnuView_Layout_Click(int Index);
    void mnuView_ZoomItem_Click(int Index);
    void mnuView_Toolbar_Click();
    void mnuView_ParagraphBar_Click();
    void mnuView_Ruler_Click();
    void mnuView_StatusBar_Click();
    void mnuView_ControlChars_Click();
    void mnuEncabezadoPie_Click();
    void CambiarEncabezadoPie(); // the key SwitchBetweenHeaderAndFooter
    void cambiarBarra(QWidget *bar, const char *itemName);
    // A menu item with a check mark that only the commands set: a click does not toggle it.
    void casilla(QAction *a, bool on);
    void marcar(QAction *a, bool on);

    // --- Format, insert and table (frmTXEditorDocFormat.cpp, frmTXEditorDocTable.cpp) -----------
    void construirMenusFormato();
    void construirMenuTabla();
    void mnuFormat_Click();
    void mnuInsertar_Click();
    void mnuTable_Click();
    void FormatColorProc(int Index); // 1 text colour, any other value the background
    // The image file is asked through the program's file dialog; nLeft and nTop play no part.
    void InsertImage(bool bInsertAsCharacter, TxControl *txText, int nLeft, int nTop);
    void InsertObject(bool bInsertAsCharacter, TxControl *txText, int nLeft, int nTop);
    void CambiarNivelLista(int sign); // +1 one level deeper, -1 one level up
    void InsertarSaltoPagina();
    // A table command runs only with the caret in a table; otherwise the user is told why
    // nothing happened.
    void comandoTabla(bool posible, const std::function<void()> &command);

    // The dialogs of other windows that commands here open, one function each. Each shows the
    // dialog modally over this window's text control.
    void mostrarDialogoTabla(); // insert-table dialog (frmTableDlg)
    void mostrarDialogoMarcos(); // paragraph frames (frmFramesDlg)
    void mostrarDialogoImagen(); // image attributes (frmImageDlg)
    void mostrarDialogoEncabezado(); // header and footer properties (frmPropiedadesEncabezado)
    void Tx_ObjectDblClick(); // the scale of the image double-clicked (frmEscalaImg)

    // --- Closing and the job (frmTXEditorDocClose.cpp, frmTXEditorDocJob.cpp) -------------------
    bool Form_QueryUnload();
    // Deliberately empty: storing the report in the database is not done here. Its question is
    // still asked first on closing, so a "Cancelar" there keeps the window open.
    void GuardarInformeBD() { }
    // Asks whether to keep the changes of a changed document; false keeps the window open.
    bool GuardarCambios();
    // Runs the job in short steps under a progress window, with `cadaPaso` after each; false
    // when the user cancelled it.
    bool ejecutarTrabajo(TxDocumentJob &job, const std::function<void()> &cadaPaso = {});
    // Runs the job and shows its document; false when it was cancelled or failed (the user told why).
    bool completarTrabajo(TxDocumentJob &job);

    ServiciosEditor &m_servicios;
    OpcionesEditor m_opciones;
    QToolBar *Toolbar1 = nullptr;
    QPushButton *btnPonerEncabezado = nullptr; // hidden: only the start-up presses it
    QMenu *Contextual = nullptr; // the right click's menu, never in the menu bar
    Tx::HeaderFooterKind m_encabezadoPieActivo = Tx::HfNone;
    QMap<QString, QAction *> m_botones;
    bool m_cerrado = false;
    bool m_trabajoEnCurso = false;
    bool m_cerrarSinPreguntar = false; // the document never became the user's
    QHash<QAction *, bool> m_marcas; // the check marks as the commands set them
    int m_errores = 0; // errors the control has reported so far
    Tx::Error m_ultimoError = {}; // the number of the last of them
    CambiosDocumento *m_cambios = nullptr;
};
