/*
 * Shows a print preview of a text control's document. All positions are kept in twips and turned
 * into pixels only when widgets are placed. The rectangles m_main, m_page1 and m_page2 are shared
 * state. Form_Resize computes them for the current mode: one or two pages fitted to the window, or
 * one page at 75 % or 100 % with scroll bars. colocar() places the widgets from them, and each
 * page picture paints by fitting the document's print zoom to its own box. ShowPreview must run
 * first: it binds the control, saves the print zoom that Form_Unload restores, and starts the
 * background pagination. The buttons, mouse clicks and bars then move the current page and zoom
 * and re-run layout and painting.
 */
#include "frmPrevisualizarImpresion.h"

#include "editor/PaginaPrevia.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

// This is a function-local static, so every preview shares one runner. It starts empty, which
// makes ShowPreview fall back to exec().
frmPrevisualizarImpresion::ModalRunner &modalRunner()
{
    static frmPrevisualizarImpresion::ModalRunner runner;
    return runner;
}

// Whole numbers as the layout takes them: to the nearest, a half to the even neighbour.
qint32 entero(double value) { return static_cast<qint32>(std::nearbyint(value)); }

// The value is clamped before the cast, so an out-of-range value saturates instead of wrapping.
// For example, 40000.0 gives 32767.
qint16 corto(double value)
{
    const double r = std::nearbyint(value);
    return static_cast<qint16>(std::clamp(
        r, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max())));
}

// The range of a bar over a page `page` twips long in a viewport `view` twips long; left as it
// was when the page fits.
void rangoBarra(QScrollBar *bar, double page, double view)
{
    // The 200 twips leave a 100-twip margin on each side. For example, a page of 10000 in a view
    // of 6000 gives max 4200, page step 6000/10200×4200 ≈ 2471 and single step 840.
    const qint32 r = entero(page + 200 - view);
    if (r <= 0)
        return;
    const qint16 max = corto(r);
    bar->setRange(0, max);
    bar->setPageStep(corto(view / (page + 200) * max));
    bar->setSingleStep(corto(max * 0.2));
}

} // namespace

frmPrevisualizarImpresion::frmPrevisualizarImpresion(QPrinter &printer, QWidget *parent)
    : QDialog(parent)
    , m_printer(printer)
{
    setObjectName(QStringLiteral("frmPrevisualizarImpresion"));
    setWindowTitle(QStringLiteral("Previsualización de Impresión"));
    setSizeGripEnabled(true);
    // At 96 dpi a pixel is 15 twips, so the 9990 × 7020 twip window starts at 666 × 468 pixels.
    const double tpp = twipsPorPixel();
    auto px = [tpp](double twips) { return entero(twips / tpp); };
    resize(px(9990), px(7020));

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, 0, px(8265), px(m_frameHeight));
    struct Boton
    {
        QPushButton **button;
        const char *name;
        const char *caption;
        int left;
    };
    // Each entry holds the address of the member pointer, so the loop can store the new button in
    // the right field.
    const Boton botones[]
        = {{&btnPrint, "btnPrint", "Imprimir", 105}, {&btnPrevious, "btnPrevious", "Anterior", 1260},
            {&btnNext, "btnNext", "Siguiente", 2400}, {&btnPages, "btnPages", "2 Páginas", 3570},
            {&btnZoomIn, "btnZoomIn", "Acercar", 4725}, {&btnZoomOut, "btnZoomOut", "Alejar", 5880}};
    for (const Boton &b : botones) {
        *b.button = new QPushButton(QString::fromUtf8(b.caption), Frame1);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setGeometry(px(b.left), px(45), px(1095), px(320));
        (*b.button)->setAutoDefault(false);
    }
    btnClose = new QPushButton(QStringLiteral("Cerrar"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(px(7020), px(45), px(1095), px(320));
    btnClose->setAutoDefault(false);
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setGeometry(px(8265), px(100), px(1710), px(225));
    lblPage->setAccessibleName(QStringLiteral("Página"));

    picMain = new QWidget(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setAccessibleName(QStringLiteral("Vista de las páginas"));
    picMain->setAutoFillBackground(true);
    QPalette workspace = picMain->palette();
    workspace.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
    picMain->setPalette(workspace);
    picPage1 = new PaginaPrevia(picMain);
    picPage1->setObjectName(QStringLiteral("picPage1"));
    picPage1->setAccessibleName(QStringLiteral("Primera página"));
    picPage2 = new PaginaPrevia(picMain);
    picPage2->setObjectName(QStringLiteral("picPage2"));
    picPage2->setAccessibleName(QStringLiteral("Segunda página"));
    scrollV = new QScrollBar(Qt::Vertical, this);
    scrollV->setObjectName(QStringLiteral("scrollV"));
    scrollV->setAccessibleName(QStringLiteral("Desplazamiento vertical"));
    scrollH = new QScrollBar(Qt::Horizontal, this);
    scrollH->setObjectName(QStringLiteral("scrollH"));
    scrollH->setAccessibleName(QStringLiteral("Desplazamiento horizontal"));
    // This is the twip viewport used until the first Form_Resize replaces it.
    m_main = {15, 465, 9390, 5850};

    connect(btnPrint, &QPushButton::clicked, this, &frmPrevisualizarImpresion::btnPrint_Click);
    // Previous and Next do not check the page bounds themselves. They depend on
    // ActualizarControles having disabled each button at its end.
    connect(btnPrevious, &QPushButton::clicked, this, [this] {
        --m_Pagina;
        ActualizarControles();
        RefrescarPaginas();
    });
    connect(btnNext, &QPushButton::clicked, this, [this] {
        ++m_Pagina;
        ActualizarControles();
        RefrescarPaginas();
    });
    connect(btnPages, &QPushButton::clicked, this, &frmPrevisualizarImpresion::btnPages_Click);
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { EstablecerZoom(m_Zoom + 1); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { EstablecerZoom(m_Zoom - 1); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(scrollH, &QScrollBar::valueChanged, this, &frmPrevisualizarImpresion::desplazar);
    connect(scrollV, &QScrollBar::valueChanged, this, &frmPrevisualizarImpresion::desplazar);
    picPage1->setPintor([this](QPainter &p) { pintar(p, 1); });
    picPage2->setPintor([this](QPainter &p) { pintar(p, 2); });
    connect(picPage1, &PaginaPrevia::mouseUp, this,
        [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint pos) {
            // Pixel positions are converted to twips here because picPage_MouseUp works in
            // page-box twips.
            picPage_MouseUp(1, b, m, pos.x() * twipsPorPixel(), pos.y() * twipsPorPixel());
        });
    connect(picPage2, &PaginaPrevia::mouseUp, this,
        [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint pos) {
            picPage_MouseUp(2, b, m, pos.x() * twipsPorPixel(), pos.y() * twipsPorPixel());
        });
}

frmPrevisualizarImpresion::~frmPrevisualizarImpresion() = default;

void frmPrevisualizarImpresion::setModalRunner(ModalRunner runner) { modalRunner() = std::move(runner); }

double frmPrevisualizarImpresion::twipsPorPixel() const
{
    const int dpi = logicalDpiX();
    // When the DPI is not positive, 15 twips per pixel (the 96 dpi value) is used.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

TxDocument *frmPrevisualizarImpresion::doc() const { return m_txText->document(); }

int frmPrevisualizarImpresion::paginas() const { return doc()->pageCount(); }

void frmPrevisualizarImpresion::ShowPreview(TxControl *tx)
{
    m_txText = tx;
    m_AnchoPagina = doc()->pageWidth();
    m_AltoPagina = doc()->pageHeight();
    m_Pagina = 1;
    // The print zoom is saved before any painting changes it, so Form_Unload can put it back.
    m_ZoomOriginal = static_cast<qint16>(doc()->printZoom());
    m_Zoom = 0;
    m_DosPaginas = false;
    btnPages->setText(QStringLiteral("2 Páginas"));
    picPage2->hide();
    scrollH->hide();
    scrollV->hide();
    ActualizarControles();
    // m_abierta must be true before pagination starts, otherwise the first timer tick would stop
    // it at once.
    m_abierta = true;
    seguirPaginando();
    if (modalRunner()) {
        show();
        // The test path lays out explicitly after show(), so the runner finds the pages already
        // placed.
        Form_Resize();
        modalRunner()(*this);
        // close() passes through done(), which restores the saved zoom.
        close();
        return;
    }
    exec();
}

// The pages not laid out yet are laid out a piece at a time between events while the preview is
// open; the count may only change when the last piece is in.
void frmPrevisualizarImpresion::seguirPaginando()
{
    // Passing this as the context means a pending tick is dropped once the dialog is destroyed.
    // Each tick schedules the next until layOutMorePages reports nothing left.
    QTimer::singleShot(PausaPaginacionMs, this, [this] {
        if (!m_abierta || !m_txText)
            return;
        if (doc()->layOutMorePages()) {
            seguirPaginando();
            return;
        }
        // Only the last tick refreshes the controls, which is when the final page count is known.
        ActualizarControles();
    });
}

void frmPrevisualizarImpresion::Form_Unload()
{
    // m_abierta makes the restore happen once, even when done() runs more than once.
    if (m_abierta && m_txText)
        doc()->setPrintZoom(m_ZoomOriginal);
    m_abierta = false;
}

void frmPrevisualizarImpresion::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmPrevisualizarImpresion::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_abierta)
        Form_Resize();
}

bool frmPrevisualizarImpresion::CalcularZoomAjuste()
{
    // Each zoom is a percentage of the box over the page. For example, a 5550-twip box over an
    // 11100-twip page gives 50. The smaller of the two is used so the whole page fits.
    const qint16 zh = corto(m_page1.height * 100 / doc()->pageHeight());
    const qint16 zw = corto(m_page1.width * 100 / doc()->pageWidth());
    qint16 zoom;
    if (zh < zw) {
        zoom = zh;
    } else {
        // Painting is skipped only when the width-limited zoom falls below 10. A height-limited
        // zoom is used whatever its value.
        if (zw < 10)
            return false;
        zoom = zw;
    }
    doc()->setPrintZoom(zoom);
    return true;
}

void frmPrevisualizarImpresion::pintar(QPainter &painter, int which)
{
    // The print zoom is recomputed from the picture's own box on every paint, so both pictures
    // share the box size of m_page1.
    if (!m_abierta || !CalcularZoomAjuste())
        return;
    // Picture 2 always shows the page after the current one.
    doc()->printPage(painter, which == 2 ? m_Pagina + 1 : m_Pagina);
}

void frmPrevisualizarImpresion::RefrescarPaginas()
{
    picPage1->update();
    if (m_DosPaginas)
        picPage2->update();
}

void frmPrevisualizarImpresion::ActualizarControles()
{
    const int n = paginas();
    // With two pages shown, Next needs a page beyond m_Pagina+1. For example, with n=5 and page 4,
    // Next is disabled.
    btnNext->setEnabled(m_DosPaginas ? n > m_Pagina + 1 : n > m_Pagina);
    btnPrevious->setEnabled(m_Pagina >= 2);
    // Two-page mode is offered only in fit mode and only when there is a second page.
    btnPages->setEnabled(m_Zoom == 0 && n >= 2);
    btnZoomIn->setEnabled(m_Zoom < 2);
    btnZoomOut->setEnabled(m_Zoom >= 1);
    // A screen reader reads the label by its accessible name: the page shown with it, not the
    // caption alone.
    const QString pagina = QStringLiteral("Página %1 de %2").arg(m_Pagina).arg(n);
    if (lblPage->text() != pagina || lblPage->accessibleName() != pagina) {
        lblPage->setText(pagina);
        lblPage->setAccessibleName(pagina);
        lblPage->setAccessibleDescription(pagina);
    }
}

void frmPrevisualizarImpresion::Form_Resize()
{
    const double tpp = twipsPorPixel();
    const double innerW = width() * tpp;
    const double innerH = height() * tpp;

    // The viewport starts below the 480-twip button strip, and a window shorter than that gives a
    // height of 0.
    const qint32 h0 = entero(innerH - m_frameHeight);
    m_main.width = innerW;
    m_main.height = h0 < 0 ? 0 : h0;
    m_scrollVLeft = innerW - m_barSize;
    m_scrollVHeight = std::max(0.0, h0 - m_barSize);
    m_scrollHTop = innerH - m_barSize;
    m_scrollHWidth = std::max(0.0, innerW - m_barSize);

    if (m_Zoom > 0) {
        // The ranges come from the viewport before it makes room for the bars.
        rangoBarra(scrollV, m_page1.height, m_main.height);
        rangoBarra(scrollH, m_page1.width, m_main.width);
        if (m_main.width - m_barSize > 0)
            m_main.width -= m_barSize;
        if (m_main.height - m_barSize > 0)
            m_main.height -= m_barSize;
        // A page narrower than the view is centred and its bar disabled. For example, with a view
        // of 9000 and a page of 8000, mX is 500. A wider page sits at 100 minus the bar value.
        const qint32 mX = entero((m_main.width - m_page1.width) / 2);
        scrollH->setEnabled(mX < 100);
        m_page1.left = mX < 100 ? 100 - scrollH->value() : mX;
        const qint32 mY = entero((m_main.height - m_page1.height) / 2);
        scrollV->setEnabled(mY < 100);
        m_page1.top = mY < 100 ? 100 - scrollV->value() : mY;
        colocar();
        return;
    }

    qint32 w;
    qint32 h;
    // Two fitted pages split the width less 400. When they turn out too tall for the height, the
    // height decides instead and the gaps are spread evenly in three.
    if (m_DosPaginas) {
        w = entero((m_main.width - 400) / 2);
        h = entero(double(w) * m_AltoPagina / m_AnchoPagina);
        if (m_main.height - 300 < h) {
            h = entero(m_main.height - 300);
            w = entero(double(m_AnchoPagina) * h / m_AltoPagina);
            const double gap = (m_main.width - 2.0 * w) / 3;
            m_page1.left = gap;
            m_page1.top = 100;
            m_page2.left = 2 * gap + w;
            m_page2.top = 100;
        } else {
            m_page1.left = 100;
            m_page2.left = w + 200;
            m_page1.top = m_page2.top = (m_main.height - h) / 2;
        }
        if (h > 0 && w > 0) {
            m_page1.width = m_page2.width = w;
            m_page1.height = m_page2.height = h;
        }
    } else {
        // For one page the height decides first. For example, a 9390 × 5850 view with a 12000 ×
        // 16000 page gives h=5550, w=4162 (4162.5 to even), left (9390−4162)/2=2614, top 100.
        h = entero(m_main.height - 300);
        w = entero(double(m_AnchoPagina) * h / m_AltoPagina);
        if (m_main.width - 300 < w) {
            w = entero(m_main.width - 300);
            h = entero(double(w) * m_AltoPagina / m_AnchoPagina);
            m_page1.top = (m_main.height - h) / 2;
            m_page1.left = 100;
        } else {
            m_page1.top = 100;
            m_page1.left = (m_main.width - w) / 2;
        }
        // A window too small to give a positive size keeps the previous page box.
        if (h > 0 && w > 0) {
            m_page1.width = w;
            m_page1.height = h;
        }
    }
    colocar();
    RefrescarPaginas();
}

// Puts the pictures and bars where the layout (in twips) says.
void frmPrevisualizarImpresion::colocar()
{
    const double tpp = twipsPorPixel();
    auto px = [tpp](double twips) { return entero(twips / tpp); };
    // Each side gets at least one pixel, so no widget collapses to nothing.
    auto place = [&](QWidget *w, const Caja &c) {
        w->setGeometry(px(c.left), px(c.top), std::max(1, px(c.width)), std::max(1, px(c.height)));
    };
    // The view sits 15 twips inside the frame, at 465, the same top as the vertical bar.
    place(picMain, {15, m_frameHeight - 15, m_main.width, m_main.height});
    place(picPage1, m_page1);
    place(picPage2, m_page2);
    place(scrollV, {m_scrollVLeft, 465, m_barSize, m_scrollVHeight});
    place(scrollH, {0, m_scrollHTop, m_scrollHWidth, m_barSize});
}

void frmPrevisualizarImpresion::EstablecerZoom(int n)
{
    // Zoom 0 fits the page, 1 shows it at 75 % and 2 at 100 %. Any other level is ignored.
    if (n < 0 || n > 2)
        return;
    m_Zoom = static_cast<qint16>(n);
    if (n > 0) {
        scrollH->show();
        scrollV->show();
        picPage2->hide();
        const double factor = n == 2 ? 1.0 : 0.75;
        m_page1.width = m_AnchoPagina * factor;
        m_page1.height = m_AltoPagina * factor;
        // A page that fits leaves nothing to scroll: the bars keep a range from 0 to 0.
        scrollV->setRange(0, std::max<int>(0, corto(m_page1.height + 200 - m_main.height)));
        scrollH->setRange(0, std::max<int>(0, corto(m_page1.width + 200 - m_main.width)));
    } else {
        scrollH->hide();
        scrollV->hide();
        picPage2->setVisible(m_DosPaginas);
    }
    ActualizarControles();
    Form_Resize();
    RefrescarPaginas();
}

void frmPrevisualizarImpresion::btnPages_Click()
{
    // Switching the page count always returns to fit mode.
    m_DosPaginas = !m_DosPaginas;
    m_Zoom = 0;
    btnPages->setText(m_DosPaginas ? QStringLiteral("1 Página") : QStringLiteral("2 Páginas"));
    picPage2->setVisible(m_DosPaginas);
    ActualizarControles();
    Form_Resize();
}

void frmPrevisualizarImpresion::picPage_MouseUp(
    int which, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y)
{
    if (button != Qt::LeftButton)
        return;
    const bool modifier = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The box is read before the zoom changes, so the click's fraction of the old box sets the new
    // scroll. For example, x=2000 in a box 4000 wide with a maximum of 3000 gives 1500.
    const qint32 w1 = entero(m_page1.width);
    const qint32 h1 = entero(m_page1.height);
    if (which == 1) {
        if (modifier)
            EstablecerZoom(m_Zoom - 1);
        else if (m_Zoom == 2)
            return;
        else
            EstablecerZoom(m_Zoom + 1);
    } else {
        // A click on picture 2 moves to that page and zooms in, unless it is already the last page
        // or a modifier is held.
        if (m_Pagina == paginas() || modifier)
            return;
        ++m_Pagina;
        EstablecerZoom(m_Zoom + 1);
    }
    if (m_Zoom > 0 && w1 > 0 && h1 > 0) {
        scrollH->setValue(corto(x / w1 * scrollH->maximum()));
        scrollV->setValue(corto(y / h1 * scrollV->maximum()));
    }
}

void frmPrevisualizarImpresion::desplazar()
{
    // The bars are hidden in fit mode, so a change in value there does not move the page.
    if (m_Zoom == 0)
        return;
    m_page1.left = 100 - scrollH->value();
    m_page1.top = 100 - scrollV->value();
    colocar();
    RefrescarPaginas();
}
