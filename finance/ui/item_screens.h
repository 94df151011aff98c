// The company's income/expense item screens: the list with its kind tree (also the item chooser
// of the income and expense screen) and the new and edit dialogs.
#pragma once

#include <memory>

#include "basedata/ui/record_form.h"
#include "basedata/ui/record_list_window.h"
#include "finance/items.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace finance::ui {

// The item list "本公司收支项目设置".
class Tgongshi_inout_set_frm : public basedata::ui::RecordListWindow {
    Q_OBJECT

  public:
    explicit Tgongshi_inout_set_frm(data::Database& db, QWidget* parent = nullptr);

    // Choose mode for the income or expense screen: only the items of `kind`, the kind tree
    // hidden; new items take that kind. The chosen item goes to `receiver`.
    void chooseItemOfKind(const QString& kind, basedata::ui::HandoverReceiver receiver);

    QTreeWidget* kindTree() const { return tree_; }

  private:
    // What the grid lists: the chooser's fixed kind, else the kind node picked (empty: all).
    struct Filter {
        QString fixedKind;
        QString nodeKind;
        QString kind() const { return fixedKind.isEmpty() ? nodeKind : fixedKind; }
    };

    Tgongshi_inout_set_frm(data::Database& db, std::shared_ptr<Filter> filter, QWidget* parent);
    // Builds the tree again from the kinds in use, keeping the node picked when it remains.
    void rebuildTree();
    void nodePicked(QTreeWidgetItem* node);

    data::Database& db_;
    std::shared_ptr<Filter> filter_;
    QTreeWidget* tree_;
};

// The new item dialog "新增收入支出项目". A given kind is preset and cannot be changed.
class Tnew_item_frm : public basedata::ui::RecordForm {
    Q_OBJECT

  public:
    Tnew_item_frm(data::Database& db, const QString& kind, QWidget* parent = nullptr);
};

// The edit item dialog "修改收入支出项目"; the kind cannot be changed.
class Tedit_item_frm : public basedata::ui::RecordForm {
    Q_OBJECT

  public:
    Tedit_item_frm(data::Database& db, const QString& code, QWidget* parent = nullptr);

  private:
    Tedit_item_frm(data::Database& db, const ItemInput& item, QWidget* parent);
};

}  // namespace finance::ui
