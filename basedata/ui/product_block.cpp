// The product block.
#include "basedata/ui/product_block.h"

#include <QHBoxLayout>
#include <QLabel>

namespace basedata::ui {

// The block gets a minimum height of four lines to match the four caption lines. Its text must
// give the four values on four lines, in caption order, to line up with them. The returned layout
// is unparented until the caller adds it.
QHBoxLayout* ProductBlockRow(QLabel* block) {
    block->setObjectName(QStringLiteral("block"));
    block->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    block->setMinimumHeight(4 * block->fontMetrics().height());
    auto* captions = new QLabel(QStringLiteral("名称：\n型号：\n规格：\n描述："));
    captions->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* row = new QHBoxLayout;
    row->addWidget(captions);
    row->addWidget(block, 1);
    return row;
}

}  // namespace basedata::ui
