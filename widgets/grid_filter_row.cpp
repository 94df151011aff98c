// GridFilterRow: the text fields of the filter row and their placing.
#include "widgets/grid_filter_row.h"

#include <QHeaderView>

namespace widgets {

// The height is measured once, from a temporary QLineEdit that is destroyed at the end of this
// expression, so that sizeHint gives a real field's height even before rebuild has made any field.
GridFilterRow::GridFilterRow(QTableView* view, QWidget* parent)
    : ColumnStrip(view, parent), fieldHeight_(QLineEdit(this).sizeHint().height()) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rebuild();
}

void GridFilterRow::rebuild() {
    // The old fields are deleted first, so a model with fewer columns leaves no stray field
    // behind; each new field's lambdas capture their own column index c.
    for (QLineEdit* f : fields_) delete f;
    fields_.clear();
    const int count = view()->model() ? view()->model()->columnCount() : 0;
    for (int c = 0; c < count; ++c) {
        auto* f = new QLineEdit(this);
        f->setPlaceholderText(QStringLiteral("过滤"));
        f->setToolTip(
            QStringLiteral("输入文字只显示含有它的行；数字列可用 =、<>、>、>=、<、<= 比较"));
        f->setClearButtonEnabled(true);
        connect(f, &QLineEdit::textChanged, this, [this, c](const QString& t) {
            // setText blocks this row's signals with a QSignalBlocker, so a text set from the
            // program still reaches this lambda but is not reported as typed.
            if (!signalsBlocked()) emit textEdited(c, t);
        });
        connect(f, &QLineEdit::returnPressed, this, [this, c] { emit returnPressed(c); });
        fields_.push_back(f);
    }
    placeCells();
}

void GridFilterRow::setText(int column, const QString& text) {
    if (column < 0 || column >= int(fields_.size())) return;
    const QSignalBlocker quiet(this);
    fields_[column]->setText(text);
}

QString GridFilterRow::text(int column) const {
    return column >= 0 && column < int(fields_.size()) ? fields_[column]->text() : QString();
}

QLineEdit* GridFilterRow::field(int column) const {
    return column >= 0 && column < int(fields_.size()) ? fields_[column] : nullptr;
}

QSize GridFilterRow::sizeHint() const {
    return {QWidget::sizeHint().width(), fieldHeight_};
}

void GridFilterRow::placeCells() {
    for (int c = 0; c < int(fields_.size()); ++c) {
        const QRect cell = columnRect(c);
        // A column with an empty rectangle (hidden, or scrolled out of view) hides its field
        // instead of leaving it at its old place.
        fields_[c]->setVisible(!cell.isEmpty());
        if (!cell.isEmpty()) fields_[c]->setGeometry(cell);
    }
}

}  // namespace widgets
