// Pagination: bands placed top to bottom, detail rows flowing onto new pages, page numbers last.
#include "reports/engine/report_layout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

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

  private:
    static double toMm(double px) { return px / kMeasureDpi * 25.4; }
    struct Metrics {
        std::unique_ptr<QFontMetricsF> fm;
        QHash<QChar, double> advance;  // of single characters, to spare shaping short texts
    };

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
        for (QChar c : text) {
            auto it = m.advance.constFind(c);
            if (it == m.advance.constEnd()) it = m.advance.insert(c, m.fm->horizontalAdvance(c));
            sum += *it;
        }
        if (sum * 1.05 <= widthPx) return true;
        return m.fm->horizontalAdvance(text) <= widthPx;
    }

    QImage device_;
    std::deque<std::pair<QFont, Metrics>> metrics_;
};

class Layouter {
  public:
    Layouter(const ReportTemplate& t, const data::ResultSet* rows, const VariableLookup& lookup,
             QSizeF pageSize)
        : t_(t), values_(rows, t.columns), lookup_(lookup), size_(pageSize) {
        if (size_.isEmpty()) size_ = QSizeF(t.page.width, t.page.isRoll() ? 0 : t.page.height);
        roll_ = size_.height() <= 0;
        double x = t.page.marginLeft;
        for (const ReportColumn& c : t.columns) {
            columnX_.push_back(x);
            x += c.width;
        }
        const Band* detail = t.band(BandKind::Detail);
        minRowHeight_ = detail && detail->height > 0 ? detail->height : 6;
        gridLines_ = detail && detail->gridLines;
        baseFont_ = reportFont(t, {});
        headerFont_ = reportFont(t, {QString(), 0, true});
    }

    LaidOutReport run() {
        // Without a detail band the report prints no rows (a one-off document).
        const bool table = t_.band(BandKind::Detail) && !t_.columns.empty();
        const int rows = table ? values_.rowCount() : 0;
        startPage(table);
        for (int row = 0; row < rows; ++row) {
            const QStringList texts = rowTexts(row);
            const double h = std::max(minRowHeight_, neededHeight(texts, baseFont_));
            if (!fits(h)) {
                finishPage();
                startPage(true);
            }
            placeCells(texts, h, baseFont_, false);
        }
        const double totals = table && t_.hasTotals() ? minRowHeight_ : 0;
        const Band* summary = t_.band(BandKind::Summary);
        const double closing = totals + (summary ? summary->height : 0);
        if (closing > 0 && !fits(closing)) {
            finishPage();
            startPage(totals > 0);
        }
        if (totals > 0) placeTotals(totals);
        if (summary) placeBand(*summary);
        finishPage();

        const int count = int(pages_.size());
        for (const Pending& p : pending_) {
            const VariableLookup withPages = [&](const QString& name) -> std::optional<QString> {
                if (name == u"Page") return QString::number(p.page + 1);
                if (name == u"Pages") return QString::number(count);
                return lookup_(name);
            };
            pages_[p.page].items[p.item].text = resolveVariables(p.raw, withPages);
        }
        if (roll_) size_.setHeight(y_ + t_.page.marginBottom);
        return {size_, std::move(pages_)};
    }

  private:
    struct Pending {
        int page;
        size_t item;
        QString raw;
    };

    double contentBottom() const {
        if (roll_) return std::numeric_limits<double>::max();
        const Band* footer = t_.band(BandKind::PageFooter);
        return size_.height() - t_.page.marginBottom - (footer ? footer->height : 0);
    }
    // A band always goes onto a page that holds nothing else yet, however tall it is.
    bool fits(double h) const { return y_ + h <= contentBottom() + 1e-6 || y_ <= pageTop_; }

    LaidOutPage& page() { return pages_.back(); }

    void startPage(bool columnHeader) {
        pages_.emplace_back();
        y_ = t_.page.marginTop;
        if (pages_.size() == 1)
            if (const Band* title = t_.band(BandKind::Title)) placeBand(*title);
        if (const Band* header = t_.band(BandKind::PageHeader)) placeBand(*header);
        if (columnHeader && t_.band(BandKind::Detail) && !t_.columns.empty())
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
        DrawItem item{DrawItem::Kind::Text, rect, QString(), font, flags, 0.25};
        if (mentionsVariable(raw, QStringLiteral("Page")) ||
            mentionsVariable(raw, QStringLiteral("Pages"))) {
            pending_.push_back({int(pages_.size()) - 1, page().items.size(), raw});
            item.text = raw;
        } else {
            item.text = resolveVariables(raw, lookup_);
        }
        page().items.push_back(std::move(item));
    }

    void addShape(DrawItem::Kind kind, const QRectF& rect, double width) {
        page().items.push_back({kind, rect, QString(), QFont(), 0, width});
    }

    void placeBand(const Band& band) {
        const double left = t_.page.marginLeft;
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
        for (size_t c = 0; c < t_.columns.size(); ++c) {
            const QRectF cell(columnX_[c], y_, t_.columns[c].width, h);
            if (header && gridLines_)
                page().items.push_back({DrawItem::Kind::Fill, cell, QString(), QFont(), 0, 0});
            if (gridLines_) addShape(DrawItem::Kind::Box, cell, 0.2);
            const int align = header ? Qt::AlignHCenter : qtAlign(values_.alignment(int(c)));
            DrawItem text{DrawItem::Kind::Text,
                          cell.adjusted(kCellPadX, 0, -kCellPadX, 0),
                          texts[int(c)],
                          font,
                          align | Qt::AlignVCenter | wrapFlag(texts[int(c)]),
                          0};
            page().items.push_back(std::move(text));
        }
        y_ += h;
    }

    void placeColumnHeader(const Band& band) {
        QStringList titles;
        for (const ReportColumn& c : t_.columns) titles << c.title;
        const double h = std::max(band.height, neededHeight(titles, headerFont_));
        const double top = y_;
        placeCells(titles, h, headerFont_, true);
        // Objects of the band (a rule under the titles, say) sit on the same strip.
        y_ = top;
        Band objectsOnly = band;
        objectsOnly.height = h;
        placeBand(objectsOnly);
    }

    double neededHeight(const QStringList& texts, const QFont& font) {
        double need = 0;
        for (size_t c = 0; c < t_.columns.size(); ++c) {
            const double inner = std::max(1.0, t_.columns[c].width - 2 * kCellPadX);
            need = std::max(need, measurer_.height(font, texts[int(c)], inner));
        }
        return need + 2 * kCellPadY;
    }

    QStringList rowTexts(int row) const {
        QStringList texts;
        for (size_t c = 0; c < t_.columns.size(); ++c) texts << values_.cellText(row, int(c));
        return texts;
    }

    void placeTotals(double minHeight) {
        QStringList texts;
        for (size_t c = 0; c < t_.columns.size(); ++c) texts << values_.totalText(int(c));
        placeCells(texts, std::max(minHeight, neededHeight(texts, headerFont_)), headerFont_,
                   false);
    }

    const ReportTemplate& t_;
    ColumnValues values_;
    const VariableLookup& lookup_;
    QSizeF size_;
    bool roll_ = false;
    std::vector<double> columnX_;
    double minRowHeight_ = 6;
    bool gridLines_ = false;
    QFont baseFont_, headerFont_;
    Measurer measurer_;
    std::vector<LaidOutPage> pages_;
    std::vector<Pending> pending_;
    double y_ = 0;
    double pageTop_ = 0;
};

}  // namespace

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

LaidOutReport layoutReport(const ReportTemplate& report, const data::ResultSet* rows,
                           const VariableLookup& lookup, QSizeF pageSize) {
    return Layouter(report, rows, lookup, pageSize).run();
}

}  // namespace reports
