#pragma once

#include <QDialog>
#include <functional>

class PaginaPrevia;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollBar;
class TxControl;
class TxDocument;

// "Previsualización de Impresión": the editor's print preview. One or two pages fitted to the
// window, or one page at 75 % or 100 % with scroll bars; paging, zoom by buttons or clicks, and
// printing a page range page by page. Geometry is kept in twips, as the page is measured, and
// turned into pixels only when placed on the screen.
class frmPrevisualizarImpresion : public QDialog
{
    Q_OBJECT
public:
    frmPrevisualizarImpresion(QPrinter &printer, QWidget *parent = nullptr);
    ~frmPrevisualizarImpresion() override;

    // Shows the preview of the control's document modally; returns when it is closed, with the
    // control's print zoom as it was.
    void ShowPreview(TxControl *tx);
    // How ShowPreview runs the window: exec() by default. Tests act on the shown window in the
    // runner; the preview closes when the runner returns.
    using ModalRunner = std::function<void(frmPrevisualizarImpresion &)>;
    static void setModalRunner(ModalRunner runner);

    QWidget *Frame1;
    QPushButton *btnPrint;
    QPushButton *btnPrevious;
    QPushButton *btnNext;
    QPushButton *btnPages;
    QPushButton *btnZoomIn;
    QPushButton *btnZoomOut;
    QPushButton *btnClose;
    QLabel *lblPage;
    QWidget *picMain;
    PaginaPrevia *picPage1;
    PaginaPrevia *picPage2;
    QScrollBar *scrollV;
    QScrollBar *scrollH;

    int pagina() const { return m_Pagina; }
    bool dosPaginas() const { return m_DosPaginas; }
    int zoom() const { return m_Zoom; }

    // A rectangle in twips: left, top, width, height.
    struct Caja
    {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };
    Caja cajaPagina(int which) const { return which == 2 ? m_page2 : m_page1; }
    Caja cajaVista() const { return m_main; }
    double twipsPorPixel() const;

    void EstablecerZoom(int n);
    // A mouse button released over a page picture (1 or 2), at x, y twips inside it.
    void picPage_MouseUp(
        int which, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Every way out (Cerrar, the close box, Escape) ends here.
    void done(int result) override;

private:
    TxDocument *doc() const;
    int paginas() const;
    void ActualizarControles();
    void RefrescarPaginas();
    bool CalcularZoomAjuste();
    void Form_Resize();
    void Form_Unload();
    void colocar();
    void pintar(QPainter &painter, int which);
    void btnPrint_Click();
    void btnPages_Click();
    void desplazar();
    void seguirPaginando();
    static constexpr int PausaPaginacionMs = 20;

    QPrinter &m_printer;
    TxControl *m_txText = nullptr;
    qint32 m_AnchoPagina = 0;
    qint32 m_AltoPagina = 0;
    qint32 m_Pagina = 1;
    bool m_DosPaginas = false;
    qint16 m_Zoom = 0;
    qint16 m_ZoomOriginal = 100;
    bool m_abierta = false;

    Caja m_main;
    Caja m_page1;
    Caja m_page2;
    double m_scrollVLeft = 0;
    double m_scrollVHeight = 0;
    double m_scrollHTop = 0;
    double m_scrollHWidth = 0;
    const double m_frameHeight = 480;
    const double m_barSize = 255;
};
