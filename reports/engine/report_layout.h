// Pagination: turns a template, its variables and the bound rows into pages of things to draw.
#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "data/result_set.h"
#include "reports/engine/report_template.h"
#include "reports/engine/report_values.h"

namespace reports {

// One thing drawn on a page; rectangles are millimetres from the page's top-left corner.
struct DrawItem {
    enum class Kind { Text, Line, Box, Fill };

    Kind kind = Kind::Text;
    QRectF rect;  // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;
    QFont font;
    int flags = 0;  // Qt alignment and wrapping flags of a text
    double lineWidth = 0.25;
};

struct LaidOutPage {
    std::vector<DrawItem> items;
    QStringList texts() const;  // the texts of the page, in drawing order
};

struct LaidOutReport {
    QSizeF pageSize;  // millimetres; a roll's height is what its content needs
    std::vector<LaidOutPage> pages;
};

namespace detail {
class Layouter;
}

// A report paginated on pages of the given size (millimetres; an empty size takes the
// template's page): every row is measured once when it is made, and each page's drawing is
// made when asked for, so that a long list shows its first page at once and printing holds
// one page at a time. `lookup` gives the variables; "Page" and "Pages" are supplied here. It
// keeps a copy of the template and reads the rows, which must outlive it. Copies share one
// layout; a PagedReport is used from one thread.
class PagedReport {
  public:
    PagedReport() = default;
    PagedReport(const ReportTemplate& report, const data::ResultSet* rows, VariableLookup lookup,
                QSizeF pageSize = {});

    QSizeF pageSize() const;  // a roll's height is what its content needs
    int pageCount() const;
    LaidOutPage page(int index) const;
    // Every page drawn (small reports, tests).
    LaidOutReport all() const;

  private:
    std::shared_ptr<detail::Layouter> layouter_;
};

// Lays the report out on pages of the given size, every page drawn at once.
LaidOutReport layoutReport(const ReportTemplate& report, const data::ResultSet* rows,
                           const VariableLookup& lookup, QSizeF pageSize = {});

// The template laid out again for other paper or margins (millimetres), as chosen in a page
// set-up: columns and band objects keep their proportions across the new printable width, so
// that a landscape page uses its whole width. Rolls keep their own page.
ReportTemplate fittedToPage(const ReportTemplate& report, QSizeF paper, double marginLeft,
                            double marginTop, double marginRight, double marginBottom);

// The titles of the columns that run past the right edge of the printable width, and so would
// be cut off on paper.
QStringList columnsPastPageEdge(const ReportTemplate& report);

// The font of a text: the template's base font changed by the object's own.
QFont reportFont(const ReportTemplate& report, const FontSpec& own);

}  // namespace reports
