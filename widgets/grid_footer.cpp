// GridFooter: computing and painting the footer cells.
#include "widgets/grid_footer.h"

#include <QHeaderView>
#include <QPainter>

namespace widgets {

GridFooter::GridFooter(QTableView* view, ResultSetModel* model, QWidget* parent)
    : ColumnStrip(view, parent), model_(model) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Every model signal that can change the shown rows or the footer definitions rebuilds all the
    // cells at once; there is no per-column update.
    auto again = [this] { recompute(); };
    connect(model, &QAbstractItemModel::modelReset, this, again);
    connect(model, &QAbstractItemModel::layoutChanged, this, again);
    connect(model, &QAbstractItemModel::rowsInserted, this, again);
    connect(model, &QAbstractItemModel::rowsRemoved, this, again);
    connect(model, &QAbstractItemModel::dataChanged, this, again);
    connect(model, &ResultSetModel::footerChanged, this, again);
    recompute();
}

void GridFooter::recompute() {
    cells_.clear();
    // cells_ has one entry per model column, in the same order as model_->columns(), which
    // paintEvent relies on when it indexes both by c.
    for (int c = 0; c < model_->columnCount(); ++c) cells_.push_back(model_->footerCell(c));
    update();
}

QStringList GridFooter::texts() const {
    QStringList out;
    for (const auto& cell : cells_) out << cell.text;
    return out;
}

QSize GridFooter::sizeHint() const {
    // The width comes from QWidget's default so the layout decides it; the height is the font's
    // height plus 10 pixels of padding.
    return {QWidget::sizeHint().width(), fontMetrics().height() + 10};
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    for (int c = 0; c < int(cells_.size()); ++c) {
        const QRect cell = columnRect(c);
        if (cell.isEmpty()) continue;
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(cell.topRight(), cell.bottomRight());
        // The separator is drawn before an empty cell is skipped, so a column with no footer still
        // keeps its right border.
        if (cells_[c].text.isEmpty()) continue;
        const auto& def = model_->columns()[c];
        // Sums and counts are aligned right like numeric cells; labels and fixed texts are aligned
        // left.
        const bool right = def.footer == FooterKind::Sum || def.footer == FooterKind::Count;
        p.setPen(cells_[c].red ? QColor(Qt::red) : palette().color(QPalette::ButtonText));
        // The text is inset 4 pixels on each side, so it is elided to the cell's width minus 8: a
        // 100-pixel column leaves 92 pixels for the text.
        p.drawText(cell.adjusted(4, 0, -4, 0),
                   int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter),
                   fontMetrics().elidedText(cells_[c].text, Qt::ElideRight, cell.width() - 8));
    }
}

}  // namespace widgets
