// The print preview of a report: pages as they will print, drawn one at a time when shown, with
// page turning, zoom, print, page set-up and close. A list of 100,000 rows shows its first page
// as soon as it is paginated; no page is drawn before it is looked at.
#pragma once

#include <QDialog>
#include <QScrollArea>
#include <memory>

#include "reports/engine/report_layout.h"

class QPrinter;
class QLabel;
class QSpinBox;

namespace reports {

class Report;

// The pages of a report on the printer's paper, one at a time, scaled to the view. The report
// and the printer must outlive the view.
class ReportPageView : public QScrollArea {
    Q_OBJECT

  public:
    enum class Fit { Width, WholePage, Zoom };

    ReportPageView(Report& report, QPrinter& printer, QWidget* parent = nullptr);

    // Paginates again (after the template, the data or the page set-up changed), keeping the
    // page shown when it still exists.
    void updatePreview();
    // Shows pages already laid out for the printer (after printing, which paginated for it).
    void showPages(const PagedReport& pages);

    int pageCount() const { return pages_.pageCount(); }
    int currentPage() const { return current_ + 1; }  // 1-based, as the page box shows it
    void setCurrentPage(int page);                    // 1-based; clamped to the pages there are
    // The drawing of the page shown (tests, screenshots).
    const LaidOutPage& shownPage() const { return shown_; }

    void setFit(Fit fit);
    void zoomIn();
    void zoomOut();

  signals:
    void pageChanged(int current, int count);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Canvas;
    void drawShownPage();
    void relayoutCanvas();
    double pixelsPerMm() const;

    Report& report_;
    QPrinter& printer_;
    PagedReport pages_;
    LaidOutPage shown_;
    int current_ = 0;
    Fit fit_ = Fit::Width;
    double zoom_ = 1.0;  // of the page's real size on screen, when fit_ is Zoom
    Canvas* canvas_;
};

// The preview window: the page view under a tool bar of print, page set-up, page turning, zoom
// and "关闭".
class ReportPreviewDialog : public QDialog {
    Q_OBJECT

  public:
    ReportPreviewDialog(Report& report, QPrinter& printer, QWidget* parent = nullptr);

    ReportPageView* view() const { return view_; }

  private:
    void print();
    void pageSetup();
    void showPage(int current, int count);

    Report& report_;
    QPrinter& printer_;
    ReportPageView* view_;
    QSpinBox* pageBox_;
    QLabel* pageCountLabel_;
};

// The preview dialog over a printer set up for the report; the caller keeps the printer alive
// while the dialog lives.
std::unique_ptr<ReportPreviewDialog> createPreview(Report& report, QPrinter& printer,
                                                   QWidget* parent);
// Shows the preview modally.
void showPreview(Report& report, QWidget* parent);

}  // namespace reports
