// Pagination: bands placed top to bottom, detail rows flowing onto new pages, page numbers last.
#include "reports/engine/report_layout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <utility>

namespace reports {

namespace {

constexpr double kCellPadX = 1.0;  // millimetres between a cell's rule and its text
constexpr double kCellPadY = 0.6;
constexpr double kMeasureDpi = 1200;  // text is measured at printer resolution

int qtAlign(Align a) {
    switch (a) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
        case Align::Auto:
            break;
    }
    return Qt::AlignLeft;
}

// A text without blanks (a document number, a barcode, Chinese) may break anywhere, so that a
// long one wraps instead of being cut off at the cell's edge; other texts break between words.
int wrapFlag(const QString& text) {
    return text.contains(u' ') ? Qt::TextWordWrap : Qt::TextWrapAnywhere;
}

// Measures text in millimetres the same way whatever device the report is drawn on later.
class Measurer {
  public:
    Measurer() : device_(1, 1, QImage::Format_RGB32) {
        const int dotsPerMetre = int(kMeasureDpi / 0.0254 + 0.5);
        device_.setDotsPerMeterX(dotsPerMetre);
        device_.setDotsPerMeterY(dotsPerMetre);
    }

    // Height a text needs when wrapped into the given width.
    double height(const QFont& font, const QString& text, double widthMm) {
        Metrics& m = metrics(font);
        const QFontMetricsF& fm = *m.fm;
        const double widthPx = widthMm / 25.4 * kMeasureDpi;
        if (text.isEmpty() || (!text.contains(u'\n') && fitsOnOneLine(m, text, widthPx)))
            return toMm(fm.height());
        const QRectF r =
            fm.boundingRect(QRectF(0, 0, widthPx, 1e7), wrapFlag(text) | Qt::AlignLeft, text);
        return toMm(r.height());
    }

    // Height of one line of the font.
    double lineHeight(const QFont& font) { return toMm(metrics(font).fm->height()); }

    // Whether every text no longer than the longest of `texts`, made of their characters and
    // of digits, "-", "." and ",", fits on one line of the given width.
    bool boundedTextsFit(const QFont& font, const QStringList& texts, double widthMm) {
        Metrics& m = metrics(font);
        qsizetype longest = 0;
        double widest = 0;
        auto widen = [&](QChar c) { widest = std::max(widest, advance(m, c)); };
        for (QChar c : QStringLiteral("0123456789-.,")) widen(c);
        for (const QString& text : texts) {
            if (text.contains(u'\n')) return false;
            longest = std::max(longest, text.size());
            for (QChar c : text) widen(c);
        }
        return double(longest) * widest * 1.05 <= widthMm / 25.4 * kMeasureDpi;
    }

  private:
    static double toMm(double px) { return px / kMeasureDpi * 25.4; }
    struct Metrics {
        std::unique_ptr<QFontMetricsF> fm;
        QHash<QChar, double> advance;  // of single characters, to spare shaping short texts
    };

    static double advance(Metrics& m, QChar c) {
        auto it = m.advance.constFind(c);
        if (it == m.advance.constEnd()) it = m.advance.insert(c, m.fm->horizontalAdvance(c));
        return *it;
    }

    // Metrics are costly to set up and a report uses few fonts: keep one per font.
    Metrics& metrics(const QFont& font) {
        for (auto& [known, m] : metrics_)
            if (known == font) return m;
        metrics_.emplace_back(font, Metrics{std::make_unique<QFontMetricsF>(font, &device_), {}});
        return metrics_.back().second;
    }

    // Adding up the characters' own advances (with room to spare for kerning) settles most
    // cells; only texts near the limit are shaped as a whole.
    static bool fitsOnOneLine(Metrics& m, const QString& text, double widthPx) {
        double sum = 0;
        for (QChar c : text) sum += advance(m, c);
        if (sum * 1.05 <= widthPx) return true;
        return m.fm->horizontalAdvance(text) <= widthPx;
    }

    QImage device_;
    std::deque<std::pair<QFont, Metrics>> metrics_;
};

}  // namespace

namespace detail {

// Lays a report out in two steps: paginate() walks every row once to measure it and decide
// where each page starts (so the page count is known), and page(i) draws one page from that
// plan. A long list thus holds a few bytes per row instead of every page's drawing.
class Layouter {
  public:
    Layouter(const ReportTemplate& t, const data::ResultSet* rows, VariableLookup lookup,
             QSizeF pageSize)
        : t_(t), values_(rows, t_.columns), lookup_(std::move(lookup)), size_(pageSize) {
        if (size_.isEmpty()) size_ = QSizeF(t_.page.width, t_.page.isRoll() ? 0 : t_.page.height);
        roll_ = size_.height() <= 0;
        double x = t_.page.marginLeft;
        for (const ReportColumn& c : t_.columns) {
            columnX_.push_back(x);
            x += c.width;
        }
        const Band* detail = t_.band(BandKind::Detail);
        minRowHeight_ = detail && detail->height > 0 ? detail->height : 6;
        gridLines_ = detail && detail->gridLines;
        baseFont_ = reportFont(t_, {});
        headerFont_ = reportFont(t_, {QString(), 0, true});
        // Without a detail band the report prints no rows (a one-off document).
        table_ = t_.band(BandKind::Detail) && !t_.columns.empty();
    }

    void paginate() {
        const int rows = table_ ? values_.rowCount() : 0;
        rowHeights_.reserve(size_t(rows));
        plans_.push_back({0, 0, table_, false});
        startPage();
        if (rows > 0) planColumnMeasures();
        for (int row = 0; row < rows; ++row) {
            const float h = float(std::max(minRowHeight_, rowHeight(row)));
            rowHeights_.push_back(h);
            if (!fits(h)) breakPage(row, true);
            y_ += h;
        }
        plans_.back().endRow = rows;
        const double totals = totalsHeight();
        const Band* summary = t_.band(BandKind::Summary);
        const double closing = totals + (summary ? summary->height : 0);
        if (closing > 0 && !fits(closing)) breakPage(rows, totals > 0);
        plans_.back().closing = true;
        y_ += closing;
        finishPage();
        if (roll_) size_.setHeight(y_ + t_.page.marginBottom);
    }

    QSizeF pageSize() const { return size_; }
    int pageCount() const { return int(plans_.size()); }

    LaidOutPage page(int index) {
        LaidOutPage out;
        if (index < 0 || index >= pageCount()) return out;
        const PagePlan& plan = plans_[size_t(index)];
        current_ = index;
        out_ = &out;
        startPage();
        for (int row = plan.firstRow; row < plan.endRow; ++row)
            placeCells(rowTexts(row), rowHeights_[size_t(row)], baseFont_, false);
        if (plan.closing) {
            if (const double totals = totalsHeight(); totals > 0) placeTotals(totals);
            if (const Band* summary = t_.band(BandKind::Summary)) placeBand(*summary);
        }
        finishPage();
        out_ = nullptr;
        return out;
    }

  private:
    // Where a page's rows start and end, whether it carries the column titles, and whether the
    // totals and the summary close the report on it.
    struct PagePlan {
        int firstRow;
        int endRow;
        bool columnHeader;
        bool closing;
    };

    double contentBottom() const {
        if (roll_) return std::numeric_limits<double>::max();
        const Band* footer = t_.band(BandKind::PageFooter);
        return size_.height() - t_.page.marginBottom - (footer ? footer->height : 0);
    }
    // A band always goes onto a page that holds nothing else yet, however tall it is.
    bool fits(double h) const { return y_ + h <= contentBottom() + 1e-6 || y_ <= pageTop_; }

    void breakPage(int row, bool columnHeader) {
        finishPage();
        plans_.back().endRow = row;
        plans_.push_back({row, row, columnHeader, false});
        ++current_;
        startPage();
    }

    // Title (first page only), page header and column titles; while paginating only the height
    // they take is counted.
    void startPage() {
        y_ = t_.page.marginTop;
        if (current_ == 0)
            if (const Band* title = t_.band(BandKind::Title)) placeBand(*title);
        if (const Band* header = t_.band(BandKind::PageHeader)) placeBand(*header);
        if (plans_[size_t(current_)].columnHeader && table_)
            if (const Band* ch = t_.band(BandKind::ColumnHeader)) placeColumnHeader(*ch);
        pageTop_ = y_;
    }

    void finishPage() {
        if (const Band* footer = t_.band(BandKind::PageFooter)) {
            if (!roll_) y_ = size_.height() - t_.page.marginBottom - footer->height;
            placeBand(*footer);
        }
    }

    void addText(const QRectF& rect, const QString& raw, const QFont& font, int flags) {
        if (!out_) return;
        const VariableLookup withPages = [&](const QString& name) -> std::optional<QString> {
            if (name == u"Page") return QString::number(current_ + 1);
            if (name == u"Pages") return QString::number(pageCount());
            return lookup_(name);
        };
        out_->items.push_back(
            {DrawItem::Kind::Text, rect, resolveVariables(raw, withPages), font, flags, 0.25});
    }

    void addShape(DrawItem::Kind kind, const QRectF& rect, double width) {
        if (out_) out_->items.push_back({kind, rect, QString(), QFont(), 0, width});
    }

    void placeBand(const Band& band) {
        const double left = t_.page.marginLeft;
        if (out_)
            for (const ReportObject& o : band.objects) {
                const QRectF rect(left + o.x, y_ + o.y, o.width, o.height);
                if (o.type == ReportObject::Type::Line) {
                    addShape(DrawItem::Kind::Line, rect, o.lineWidth);
                    continue;
                }
                if (o.frame) addShape(DrawItem::Kind::Box, rect, o.lineWidth);
                const QRectF inner = o.frame ? rect.adjusted(kCellPadX, 0, -kCellPadX, 0) : rect;
                addText(inner, o.text, reportFont(t_, o.font),
                        qtAlign(o.align) | Qt::AlignVCenter | Qt::TextWordWrap);
            }
        y_ += band.height;
    }

    void placeCells(const QStringList& texts, double h, const QFont& font, bool header) {
        if (out_)
            for (size_t c = 0; c < t_.columns.size(); ++c) {
                const QRectF cell(columnX_[c], y_, t_.columns[c].width, h);
                if (header && gridLines_)
                    out_->items.push_back({DrawItem::Kind::Fill, cell, QString(), QFont(), 0, 0});
                if (gridLines_) addShape(DrawItem::Kind::Box, cell, 0.2);
                const int align = header ? Qt::AlignHCenter : qtAlign(values_.alignment(int(c)));
                out_->items.push_back(
                    {DrawItem::Kind::Text, cell.adjusted(kCellPadX, 0, -kCellPadX, 0),
                     texts[int(c)], font, align | Qt::AlignVCenter | wrapFlag(texts[int(c)]), 0});
            }
        y_ += h;
    }

    void placeColumnHeader(const Band& band) {
        if (headerHeight_ < 0)
            headerHeight_ = std::max(band.height, neededHeight(titles(), headerFont_));
        const double top = y_;
        placeCells(titles(), headerHeight_, headerFont_, true);
        // Objects of the band (a rule under the titles, say) sit on the same strip.
        y_ = top;
        Band objectsOnly = band;
        objectsOnly.height = headerHeight_;
        placeBand(objectsOnly);
    }

    QStringList titles() const {
        QStringList out;
        for (const ReportColumn& c : t_.columns) out << c.title;
        return out;
    }

    // A column's width inside its cells' padding, mm.
    double innerWidth(size_t column) const {
        return std::max(1.0, t_.columns[column].width - 2 * kCellPadX);
    }

    double neededHeight(const QStringList& texts, const QFont& font) {
        double need = 0;
        for (size_t c = 0; c < t_.columns.size(); ++c)
            need = std::max(need, measurer_.height(font, texts[int(c)], innerWidth(c)));
        return need + 2 * kCellPadY;
    }

    // What pagination knows of a column's cells before measuring them: a column of numbers
    // whose longest text fits takes one line in every row; a text repeated in a column is
    // measured once.
    struct ColumnMeasure {
        double inner = 0;  // the cells' width inside their padding, mm
        bool oneLine = false;
        std::vector<double> byTextId;  // height of each distinct text; < 0 until measured
    };

    void planColumnMeasures() {
        lineHeight_ = measurer_.lineHeight(baseFont_);
        measures_.assign(t_.columns.size(), {});
        for (size_t c = 0; c < t_.columns.size(); ++c) {
            ColumnMeasure& m = measures_[c];
            m.inner = innerWidth(c);
            const QStringList bounds = values_.boundingTexts(int(c));
            m.oneLine = !bounds.isEmpty() && measurer_.boundedTextsFit(baseFont_, bounds, m.inner);
        }
    }

    // As neededHeight(rowTexts(row), baseFont_), making only the texts it must measure.
    double rowHeight(int row) {
        double need = lineHeight_;  // an empty cell takes one line
        for (size_t c = 0; c < measures_.size(); ++c) {
            ColumnMeasure& m = measures_[c];
            if (m.oneLine) continue;
            const int id = values_.textId(row, int(c));
            if (id < 0) {
                need = std::max(
                    need, measurer_.height(baseFont_, values_.cellText(row, int(c)), m.inner));
                continue;
            }
            if (size_t(id) >= m.byTextId.size()) m.byTextId.resize(size_t(id) + 1, -1.0);
            double& h = m.byTextId[size_t(id)];
            if (h < 0) h = measurer_.height(baseFont_, values_.cellText(row, int(c)), m.inner);
            need = std::max(need, h);
        }
        return need + 2 * kCellPadY;
    }

    QStringList rowTexts(int row) const {
        QStringList texts;
        for (size_t c = 0; c < t_.columns.size(); ++c) texts << values_.cellText(row, int(c));
        return texts;
    }

    QStringList totalTexts() const {
        QStringList texts;
        for (size_t c = 0; c < t_.columns.size(); ++c) texts << values_.totalText(int(c));
        return texts;
    }

    // The totals row's height (measured once: it sums every row); 0 when there is none.
    double totalsHeight() {
        if (!table_ || !t_.hasTotals()) return 0;
        if (totalsHeight_ < 0)
            totalsHeight_ = std::max(minRowHeight_, neededHeight(totalTexts(), headerFont_));
        return totalsHeight_;
    }

    void placeTotals(double h) { placeCells(totalTexts(), h, headerFont_, false); }

    const ReportTemplate t_;
    ColumnValues values_;
    VariableLookup lookup_;
    QSizeF size_;
    bool roll_ = false;
    bool table_ = false;
    std::vector<double> columnX_;
    double minRowHeight_ = 6;
    bool gridLines_ = false;
    QFont baseFont_, headerFont_;
    Measurer measurer_;
    std::vector<ColumnMeasure> measures_;
    double lineHeight_ = 0;
    std::vector<PagePlan> plans_;
    std::vector<float> rowHeights_;
    double headerHeight_ = -1;
    double totalsHeight_ = -1;
    LaidOutPage* out_ = nullptr;  // the page being drawn; null while paginating
    int current_ = 0;
    double y_ = 0;
    double pageTop_ = 0;
};

}  // namespace detail

using detail::Layouter;

QStringList LaidOutPage::texts() const {
    QStringList out;
    for (const DrawItem& item : items)
        if (item.kind == DrawItem::Kind::Text) out << item.text;
    return out;
}

ReportTemplate fittedToPage(const ReportTemplate& report, QSizeF paper, double marginLeft,
                            double marginTop, double marginRight, double marginBottom) {
    ReportTemplate t = report;
    if (report.page.isRoll() || paper.isEmpty()) return t;
    PageSpec& page = t.page;
    page.width = paper.width();
    page.height = paper.height();
    page.landscape = paper.width() > paper.height();
    page.marginLeft = marginLeft;
    page.marginTop = marginTop;
    page.marginRight = marginRight;
    page.marginBottom = marginBottom;
    const double before = report.page.printableWidth();
    const double after = page.printableWidth();
    if (before <= 0 || after <= 0 || std::abs(after - before) < 0.01) return t;
    const double scale = after / before;
    for (ReportColumn& c : t.columns) c.width *= scale;
    for (Band& band : t.bands)
        for (ReportObject& o : band.objects) {
            o.x *= scale;
            o.width *= scale;
        }
    return t;
}

QStringList columnsPastPageEdge(const ReportTemplate& report) {
    QStringList past;
    const double edge = report.page.printableWidth() + 0.01;
    double right = 0;
    for (const ReportColumn& c : report.columns) {
        right += c.width;
        if (right > edge) past << (c.title.isEmpty() ? c.field : c.title);
    }
    return past;
}

QFont reportFont(const ReportTemplate& report, const FontSpec& own) {
    QFont font;
    const QString family = own.family.isEmpty() ? report.font.family : own.family;
    QStringList families;
    if (!family.isEmpty()) families << family;
    families << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("Noto Sans CJK SC");
    font.setFamilies(families);
    font.setPointSizeF(own.size > 0 ? own.size : (report.font.size > 0 ? report.font.size : 9));
    font.setBold(own.bold || report.font.bold);
    return font;
}

PagedReport::PagedReport(const ReportTemplate& report, const data::ResultSet* rows,
                         VariableLookup lookup, QSizeF pageSize)
    : layouter_(std::make_shared<Layouter>(report, rows, std::move(lookup), pageSize)) {
    layouter_->paginate();
}

QSizeF PagedReport::pageSize() const {
    return layouter_ ? layouter_->pageSize() : QSizeF();
}

int PagedReport::pageCount() const {
    return layouter_ ? layouter_->pageCount() : 0;
}

LaidOutPage PagedReport::page(int index) const {
    return layouter_ ? layouter_->page(index) : LaidOutPage();
}

LaidOutReport PagedReport::all() const {
    LaidOutReport out{pageSize(), {}};
    for (int i = 0; i < pageCount(); ++i) out.pages.push_back(page(i));
    return out;
}

LaidOutReport layoutReport(const ReportTemplate& report, const data::ResultSet* rows,
                           const VariableLookup& lookup, QSizeF pageSize) {
    return PagedReport(report, rows, lookup, pageSize).all();
}

}  // namespace reports
