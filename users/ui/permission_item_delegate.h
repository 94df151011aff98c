// Draws a permission tree node: its name, then its description as grey secondary text.
#pragma once

#include <QStyledItemDelegate>

namespace users::ui {

// The role holding a node's description.
inline constexpr int DescriptionRole = Qt::UserRole + 1;

class PermissionItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace users::ui
