// Permission node painting: the style draws box, icon and background; we draw the two texts.
#include "users/ui/permission_item_delegate.h"

#include <QApplication>
#include <QPainter>

namespace users::ui {

namespace {

constexpr int kGap = 12;  // between name and description

// simplified() turns line breaks and runs of spaces into single spaces, so a description draws on
// one line. A description of only whitespace counts as empty.
QString descriptionOf(const QModelIndex& index) {
    return index.data(DescriptionRole).toString().simplified();
}

}  // namespace

void PermissionItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The name is taken out of the option before drawing, so the style paints box, icon,
    // background and selection but no text. Both texts are then drawn by hand.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString name = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // This is the rectangle the style would have used for the text, to the right of the box and
    // icon.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;

    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::WindowText));
    const QFontMetrics nameMetrics(opt.font);
    // The name is drawn in full, not elided; its width decides where the description starts.
    const int nameWidth = nameMetrics.horizontalAdvance(name);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, name);

    const QString description = descriptionOf(index);
    if (!description.isEmpty()) {
        // A description is never bold, even on a bold group row.
        QFont plain = opt.font;
        plain.setBold(false);
        painter->setFont(plain);
        painter->setPen(selected ? opt.palette.color(group, QPalette::HighlightedText)
                                 : opt.palette.color(group, QPalette::PlaceholderText));
        // Example: textRect starts at x=40 and the name is 60 px wide, so the description starts
        // at 40+60+12 = 112. It is cut with "…" to the width that is left.
        QRect rest = textRect.adjusted(nameWidth + kGap, 0, 0, 0);
        painter->drawText(
            rest, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(plain).elidedText(description, Qt::ElideRight, rest.width()));
    }
    painter->restore();
}

// The width grows by the gap plus the description, matching the layout paint uses. Example: base
// 100, description 150 gives 100+12+150 = 262.
QSize PermissionItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString description = descriptionOf(index);
    if (!description.isEmpty()) {
        size.rwidth() += kGap + option.fontMetrics.horizontalAdvance(description);
    }
    return size;
}

}  // namespace users::ui
