// The category dialogs of the product list: a new category, a new name, and the category
// chooser that moves a product to another category.
#pragma once

#include <QDialog>

#include "data/database.h"

class QLineEdit;

namespace widgets {
class TwoxDBTreeView;
}

namespace basedata::ui {

// New category dialog "新增客户分类" (Tnew_fenlei_frm): the name of a category under the
// selected node; "保存" and Enter in the name return OK.
class Tnew_fenlei_frm : public QDialog {
    Q_OBJECT

  public:
    explicit Tnew_fenlei_frm(const QString& parentName, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return name_; }
    QString name() const;

  private:
    QLineEdit* name_;
};

// Rename dialog "修改分类名称" (Tedit_sp_fenlei_frm): the old name and the new one.
class Tedit_sp_fenlei_frm : public QDialog {
    Q_OBJECT

  public:
    explicit Tedit_sp_fenlei_frm(const QString& oldName, QWidget* parent = nullptr);

    QLineEdit* newNameEdit() const { return newName_; }
    QString newName() const;

  private:
    QLineEdit* newName_;
};

// Category chooser "编辑类别" (TfrmSelectCatalog): every category, expanded, without a root.
class TfrmSelectCatalog : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSelectCatalog(data::Database& db, QWidget* parent = nullptr);

    widgets::TwoxDBTreeView* tree() const { return tree_; }
    // The chosen category's key and text; false when no category is selected.
    bool chosen(QString* key, QString* text) const;

  private:
    widgets::TwoxDBTreeView* tree_;
};

}  // namespace basedata::ui
