// QuickSearchBox: Enter in the field filters the grid.
#include "widgets/search_box.h"

#include <QHBoxLayout>
#include <QLabel>

#include "widgets/data_grid.h"

namespace widgets {

QuickSearchBox::QuickSearchBox(DataGrid* grid, QWidget* parent)
    : QWidget(parent), grid_(grid), edit_(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* label = new QLabel(QStringLiteral("全文检索："), this);
    label->setBuddy(edit_);
    layout->addWidget(label);
    layout->addWidget(edit_);
    edit_->setMinimumWidth(160);
    // Enter first calls the grid's quickFilter and then emits searched with the same text, so
    // anything connected to searched runs after that call has returned.
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        grid_->quickFilter(edit_->text());
        emit searched(edit_->text());
    });
}

}  // namespace widgets
