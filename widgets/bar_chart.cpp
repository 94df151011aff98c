// BarChart: building the bar series from the bound rows.
#include "widgets/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <algorithm>

namespace widgets {

// Animation is off, so each refresh shows the new bars at once. The title font is 1.4 times the
// default size and bold; for example, 10 pt becomes 14 pt.
BarChart::BarChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignBottom);
    QFont titleFont = c->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    c->setTitleFont(titleFont);
}

void BarChart::setTitle(const QString& title) {
    chart()->setTitle(title);
}
QString BarChart::title() const {
    return chart()->title();
}

// Unbinding first drops the previous model's connections, so an old model can no longer redraw
// this chart. All five structural and data signals lead to modelChanged. The closing refresh draws
// at once, even when hidden; a null model leaves the chart empty.
void BarChart::bind(const ResultSetModel* model, const QString& labelField,
                    const QString& valueField) {
    unbind();
    model_ = model;
    labelField_ = labelField;
    valueField_ = valueField;
    if (model) {
        connections_ << connect(model, &QAbstractItemModel::modelReset, this,
                                &BarChart::modelChanged);
        connections_ << connect(model, &QAbstractItemModel::layoutChanged, this,
                                &BarChart::modelChanged);
        connections_ << connect(model, &QAbstractItemModel::dataChanged, this,
                                &BarChart::modelChanged);
        connections_ << connect(model, &QAbstractItemModel::rowsInserted, this,
                                &BarChart::modelChanged);
        connections_ << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                &BarChart::modelChanged);
    }
    refresh();
}

// The chart keeps what it last drew until the next refresh.
void BarChart::unbind() {
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    model_ = nullptr;
}

// While hidden, the chart only marks itself stale; showEvent does the redraw, so changes to an
// unseen chart cost nothing until it appears.
void BarChart::modelChanged() {
    if (isVisible())
        refresh();
    else
        stale_ = true;
}

void BarChart::showEvent(QShowEvent* event) {
    if (stale_) refresh();
    QChartView::showEvent(event);
}

// Each refresh starts from an empty chart. Axes are deleted after removal because removeAxis hands
// them back to the caller. With no model, or when either field is missing from the result set, the
// chart stays empty. Rows are walked in the model's order, which follows filter and sort, and
// resultRow maps each to its row in the result set.
void BarChart::refresh() {
    stale_ = false;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    if (!model_) return;
    const data::ResultSet& rows = model_->rows();
    const int labelColumn = rows.columnIndex(labelField_);
    const int valueColumn = rows.columnIndex(valueField_);
    if (labelColumn < 0 || valueColumn < 0) return;

    auto* set = new QBarSet(valueField_);
    set->setColor(Qt::red);
    set->setBorderColor(QColor(0x90, 0, 0));
    set->setLabelColor(Qt::black);
    QStringList names;
    // Both bounds start at zero, so the value range always includes zero and bars grow from it.
    qreal low = 0, high = 0;
    for (int m = 0, n = model_->rowCount(); m < n; ++m) {
        const int r = model_->resultRow(m);
        // A chart is a picture: the double here only places the bar, the label shows the value.
        const qreal value = NumericValue(rows, r, valueColumn).toDouble();
        *set << value;
        names << rows.text(r, labelColumn);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    c->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    categories->setLineVisible(false);
    categories->setGridLineVisible(false);
    c->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);

    auto* scale = new QValueAxis;
    // Room above the tallest bar for its value.
    const qreal span = std::max<qreal>(high - low, 1);
    // Worked examples: values 5 to 20 give span 20 and range 0 to 22.4. Values -10 to 30 give span
    // 40 and range -14.8 to 34.8. All zeros or no rows give span 1 and range 0 to 0.12.
    scale->setRange(low < 0 ? low - span * 0.12 : 0, high + span * 0.12);
    c->addAxis(scale, Qt::AlignLeft);
    series->attachAxis(scale);
    // The axis stays attached while hidden, so it still sets the bar heights.
    scale->setVisible(false);
}

// The names come from the first horizontal category axis; the result is empty when nothing has
// been drawn.
QStringList BarChart::labels() const {
    for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal))
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
            return categories->categories();
    return {};
}

// Values from every bar set of every bar series, one after another; refresh makes a single set.
QList<qreal> BarChart::values() const {
    QList<qreal> out;
    for (QAbstractSeries* s : chart()->series())
        if (auto* bars = qobject_cast<QBarSeries*>(s))
            for (QBarSet* set : bars->barSets())
                for (int i = 0; i < set->count(); ++i) out << set->at(i);
    return out;
}

}  // namespace widgets
