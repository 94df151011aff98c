// The print preview of a report: one page drawn at a time, page turning, zoom, print, set-up.
#include "reports/engine/report_preview.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "reports/engine/report.h"
#include "reports/engine/report_painter.h"
#include "widgets/messages.h"

namespace reports {

namespace {
// Counted on both sides of the paper in the canvas size and in the room pixelsPerMm() fits into,
// with 4 more pixels that take in the 3-pixel shadow and the edge.
constexpr int kPageMargin = 12;  // pixels of grey around the page
}  // namespace

// The page itself: white paper with a thin edge, the shown page drawn on it to scale.
class ReportPageView::Canvas : public QWidget {
  public:
    // The canvas reads its parent's pagination and shown page directly, so it only paints what the
    // view has already laid out.
    explicit Canvas(ReportPageView* view) : QWidget(view), view_(view) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const double scale = view_->pixelsPerMm();
        const QSizeF mm = view_->pages_.pageSize();
        const QRectF paper(kPageMargin, kPageMargin, mm.width() * scale, mm.height() * scale);
        // The shadow is filled first and shifted by 3 pixels, so the paper covers all of it but a
        // strip to the right and below.
        painter.fillRect(paper.translated(3, 3), QColor(0x90, 0x90, 0x90));
        painter.fillRect(paper, Qt::white);
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.drawRect(paper);
        // Pages are drawn as on a device of this widget's resolution, scaled to the zoom, so
        // that fonts keep their point sizes relative to the paper.
        const double devicePxPerMm = logicalDpiX() / 25.4;
        // Example: at a logical 96 dpi the device has about 3.78 px/mm; with Fit::Zoom at factor 1
        // the scale is also 3.78, so the painter is not scaled at all.
        painter.translate(paper.topLeft());
        painter.scale(scale / devicePxPerMm, scale / devicePxPerMm);
        // The clip is in device pixels, after the scale, so nothing drawn past the page's edge
        // shows on the grey around it.
        painter.setClipRect(QRectF(0, 0, mm.width() * devicePxPerMm, mm.height() * devicePxPerMm));
        paintPage(painter, view_->shown_, devicePxPerMm, logicalDpiY() / 25.4);
    }

  private:
    ReportPageView* view_;
};

ReportPageView::ReportPageView(Report& report, QPrinter& printer, QWidget* parent)
    : QScrollArea(parent), report_(report), printer_(printer), canvas_(new Canvas(this)) {
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(canvas_);
    // The canvas keeps the size relayoutCanvas() gives it, so a page larger than the viewport
    // brings up scroll bars instead of shrinking.
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
}

void ReportPageView::updatePreview() {
    // Pagination follows the printer's current paper, so this is called again after any page
    // set-up.
    showPages(report_.paginate(printer_));
}

void ReportPageView::showPages(const PagedReport& pages) {
    pages_ = pages;
    // A new pagination may have fewer pages: on page 5 of 5, a result of 3 pages shows page 3; an
    // empty report keeps index 0.
    current_ = std::clamp(current_, 0, std::max(0, pageCount() - 1));
    drawShownPage();
}

void ReportPageView::setCurrentPage(int page) {
    // The page number is 1-based and clamped, so setCurrentPage(0) shows the first page and a
    // number past the end shows the last.
    const int index = std::clamp(page - 1, 0, std::max(0, pageCount() - 1));
    // A request that lands on the shown page redraws nothing and emits no pageChanged.
    if (index == current_) return;
    current_ = index;
    drawShownPage();
}

void ReportPageView::drawShownPage() {
    // Only this page's drawing is made; shown_ holds it for every later repaint, such as
    // scrolling, until the page changes.
    shown_ = pages_.page(current_);
    relayoutCanvas();
    canvas_->update();
    emit pageChanged(currentPage(), pageCount());
}

double ReportPageView::pixelsPerMm() const {
    const QSizeF mm = pages_.pageSize();
    // An empty page size gives scale 1, so the canvas shrinks to its margins.
    if (mm.width() <= 0 || mm.height() <= 0) return 1;
    const QSize room = viewport()->size() - QSize(2 * kPageMargin + 4, 2 * kPageMargin + 4);
    // Example: a viewport 800 pixels wide leaves 772; on 210 mm paper that is about 3.68 px/mm.
    // The max keeps the scale positive when the viewport is smaller than the margins.
    const double byWidth = std::max(1, room.width()) / mm.width();
    switch (fit_) {
        case Fit::Width:
            return byWidth;
        case Fit::WholePage:
            return std::min(byWidth, std::max(1, room.height()) / mm.height());
        case Fit::Zoom:
            break;
    }
    // At zoom 1 the paper shows at the screen's nominal size.
    return zoom_ * logicalDpiX() / 25.4;
}

void ReportPageView::relayoutCanvas() {
    const double scale = pixelsPerMm();
    const QSizeF mm = pages_.pageSize();
    // The sizes are truncated to whole pixels.
    canvas_->resize(int(mm.width() * scale) + 2 * kPageMargin + 4,
                    int(mm.height() * scale) + 2 * kPageMargin + 4);
}

void ReportPageView::setFit(Fit fit) {
    // Entering Zoom takes the scale now shown as the factor, so zooming from a fitted view starts
    // from what the user sees: 3.68 px/mm at 96 dpi gives about 0.97.
    if (fit == Fit::Zoom) zoom_ = pixelsPerMm() / (logicalDpiX() / 25.4);
    fit_ = fit;
    relayoutCanvas();
    canvas_->update();
}

void ReportPageView::zoomIn() {
    setFit(Fit::Zoom);
    // The repaint that setFit() schedules runs later and so reads the new factor; 8 is the upper
    // bound.
    zoom_ = std::min(zoom_ * 1.25, 8.0);
    relayoutCanvas();
}

void ReportPageView::zoomOut() {
    setFit(Fit::Zoom);
    // 0.1 is the lower bound.
    zoom_ = std::max(zoom_ / 1.25, 0.1);
    relayoutCanvas();
}

void ReportPageView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageDown:
            setCurrentPage(currentPage() + 1);
            break;
        case Qt::Key_PageUp:
            setCurrentPage(currentPage() - 1);
            break;
        case Qt::Key_Home:
            setCurrentPage(1);
            break;
        case Qt::Key_End:
            setCurrentPage(pageCount());
            break;
        default:
            QScrollArea::keyPressEvent(event);
            return;
    }
    // After any page key the view goes back to the top of the page, even when the page number was
    // already at its end.
    verticalScrollBar()->setValue(0);
}

// Turning the wheel past the end of a page goes on to the next one, as in a document viewer.
void ReportPageView::wheelEvent(QWheelEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    const int delta = event->angleDelta().y();
    // A negative delta scrolls down; when the page fits the viewport the maximum is 0, so every
    // downward turn moves to the next page.
    if (delta < 0 && bar->value() >= bar->maximum() && current_ + 1 < pageCount()) {
        setCurrentPage(currentPage() + 1);
        bar->setValue(0);
        return;
    }
    if (delta > 0 && bar->value() <= bar->minimum() && current_ > 0) {
        setCurrentPage(currentPage() - 1);
        // Going back lands at the foot of the previous page, so reading upward goes on where it
        // left off.
        bar->setValue(bar->maximum());
        return;
    }
    QScrollArea::wheelEvent(event);
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Fit::Width and Fit::WholePage depend on the viewport's size.
    relayoutCanvas();
}

ReportPreviewDialog::ReportPreviewDialog(Report& report, QPrinter& printer, QWidget* parent)
    : QDialog(parent),
      report_(report),
      printer_(printer),
      view_(new ReportPageView(report, printer, this)),
      pageBox_(new QSpinBox(this)),
      pageCountLabel_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("打印预览 - %1").arg(report.name()));
    auto* bar = new QToolBar(this);
    // Each action gets an object name and is connected in the dialog's context, so the connection
    // ends when the dialog is destroyed.
    const auto add = [&](const QString& text, const char* name, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("打印"), "printReport", [this] { print(); });
    add(QStringLiteral("页面设置"), "pageSetup", [this] { pageSetup(); });
    bar->addSeparator();
    add(QStringLiteral("首页"), "firstPage", [this] { view_->setCurrentPage(1); });
    add(QStringLiteral("上页"), "previousPage",
        [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    bar->addWidget(new QLabel(QStringLiteral(" 第 "), this));
    pageBox_->setObjectName(QStringLiteral("pageNumber"));
    // The page changes only when Enter is pressed or the box loses focus, so typing "12" never
    // jumps to page 1 first.
    pageBox_->setKeyboardTracking(false);
    bar->addWidget(pageBox_);
    bar->addWidget(pageCountLabel_);
    add(QStringLiteral("下页"), "nextPage",
        [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    add(QStringLiteral("末页"), "lastPage", [this] { view_->setCurrentPage(view_->pageCount()); });
    bar->addSeparator();
    add(QStringLiteral("适合页宽"), "fitWidth",
        [this] { view_->setFit(ReportPageView::Fit::Width); });
    add(QStringLiteral("整页"), "wholePage",
        [this] { view_->setFit(ReportPageView::Fit::WholePage); });
    add(QStringLiteral("放大"), "zoomIn", [this] { view_->zoomIn(); });
    add(QStringLiteral("缩小"), "zoomOut", [this] { view_->zoomOut(); });
    bar->addSeparator();
    add(QStringLiteral("关闭"), "closePreview", [this] { reject(); });

    connect(pageBox_, &QSpinBox::valueChanged, view_, &ReportPageView::setCurrentPage);
    connect(view_, &ReportPageView::pageChanged, this, &ReportPreviewDialog::showPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);
    resize(900, 700);
    // This runs after the connections, so its first pageChanged already fills in the page box and
    // label.
    view_->updatePreview();
    view_->setFocus();
}

void ReportPreviewDialog::showPage(int current, int count) {
    // Without the blocker, setting the range and value would emit valueChanged and call
    // setCurrentPage again.
    const QSignalBlocker block(pageBox_);
    // An empty report gives the range 0 to 0.
    pageBox_->setRange(count > 0 ? 1 : 0, std::max(count, 0));
    pageBox_->setValue(current);
    pageCountLabel_->setText(QStringLiteral(" 页，共 %1 页 ").arg(count));
}

void ReportPreviewDialog::print() {
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // On failure the preview keeps its old pages and the report's error text is shown.
    if (report_.paint(printer_))
        view_->showPages(report_.pages());  // as printed, on the paper chosen in the dialog
    else
        widgets::ShowError(this, report_.errorText());
}

void ReportPreviewDialog::pageSetup() {
    QPageSetupDialog dialog(&printer_, this);
    // A cancelled set-up leaves the preview as it was.
    if (dialog.exec() == QDialog::Accepted) view_->updatePreview();
}

std::unique_ptr<ReportPreviewDialog> createPreview(Report& report, QPrinter& printer,
                                                   QWidget* parent) {
    // The template is fitted to the printer before the dialog exists, because its constructor
    // paginates on that printer at once.
    report.applyPageSetup(printer);
    return std::make_unique<ReportPreviewDialog>(report, printer, parent);
}

void showPreview(Report& report, QWidget* parent) {
    // The printer lives on the stack for the modal run; the dialog is destroyed first, since
    // locals go in reverse order, and it holds a reference to the printer.
    QPrinter printer(QPrinter::HighResolution);
    auto dialog = createPreview(report, printer, parent);
    dialog->exec();
}

}  // namespace reports
