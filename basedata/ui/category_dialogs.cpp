// The category dialogs: layouts, buttons and the chooser's tree.
#include "basedata/ui/category_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/categories.h"
#include "widgets/category_tree_view.h"
#include "widgets/title_panel.h"

namespace basedata::ui {

namespace {

// Builds the two-button row whose accept and reject roles end the dialog. exec() then returns
// Accepted for the `ok` text and Rejected for the `cancel` text, so callers only compare the
// result and afterwards read the dialog's fields.
QDialogButtonBox* okCancel(QDialog* dialog, const QString& ok, const QString& cancel) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Room for about `chars` Chinese characters in a name field.
int nameWidth(const QWidget* w, int chars) {
    // The advance of one "类" times `chars`, so field widths follow the dialog's font rather than a
    // fixed pixel count. With a 14 px advance, 16 chars give 224 px.
    return w->fontMetrics().horizontalAdvance(QStringLiteral("类")) * chars;
}

}  // namespace

// The parent name appears only as a label. The typed name is neither checked nor trimmed here, so
// after an accepted exec the caller reads name() and decides what an empty or repeated name means.
Tnew_fenlei_frm::Tnew_fenlei_frm(const QString& parentName, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("新增客户分类"));
    auto* where = new QLabel(parentName, this);
    where->setStyleSheet(QStringLiteral("color: #1f4e8c; font-weight: bold;"));
    name_->setMinimumWidth(nameWidth(this, 16));
    // Enter in the name saves, as "保存" does.
    connect(name_, &QLineEdit::returnPressed, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("在："), this), 0, 0);
    grid->addWidget(where, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("下面新增分类："), this), 1, 0);
    grid->addWidget(name_, 1, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(okCancel(this, QStringLiteral("保存"), QStringLiteral("取消")));
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Set last, after the layout exists, so typing starts in the name field.
    name_->setFocus();
}

QString Tnew_fenlei_frm::name() const {
    return name_->text();
}

Tedit_sp_fenlei_frm::Tedit_sp_fenlei_frm(const QString& oldName, QWidget* parent)
    : QDialog(parent), newName_(new QLineEdit(oldName, this)) {
    setWindowTitle(QStringLiteral("修改分类名称"));
    // The read-only copy takes no focus, so Tab moves only between the new name and the buttons.
    auto* old = new QLineEdit(oldName, this);
    old->setReadOnly(true);
    old->setFocusPolicy(Qt::NoFocus);
    newName_->setMinimumWidth(nameWidth(this, 16));
    // The new name starts as the old one, fully selected, so typing replaces it whole and an
    // untouched field returns oldName unchanged.
    newName_->selectAll();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("原分类名称："), this), 0, 0);
    grid->addWidget(old, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("新分类名称："), this), 1, 0);
    grid->addWidget(newName_, 1, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(okCancel(this, QStringLiteral("确定"), QStringLiteral("放弃")));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    newName_->setFocus();
}

QString Tedit_sp_fenlei_frm::newName() const {
    // Returned as typed, untrimmed; the caller checks it.
    return newName_->text();
}

TfrmSelectCatalog::TfrmSelectCatalog(data::Database& db, QWidget* parent)
    : QDialog(parent), tree_(new widgets::TwoxDBTreeView(this)) {
    setWindowTitle(QStringLiteral("编辑类别"));
    tree_->setObjectName(QStringLiteral("CatalogTree"));
    // The tree is filled once here from LoadCategories, so the chooser shows the categories as
    // they were when it opened.
    tree_->LoadTree(LoadCategories(db), CategoryFields.key, ChooserTreeRootText, false,
                    CategoryFields.name, CategoryFields.parent);
    tree_->expandAll();

    auto* note = new QLabel(QStringLiteral("选择一个类别并按确定返回>>>"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(new widgets::TitlePanel(QStringLiteral("选择类别"), this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 0);
    body->addWidget(note);
    body->addWidget(tree_, 1);
    body->addWidget(okCancel(this, QStringLiteral("确定(&Y)"), QStringLiteral("取消(&C)")));
    layout->addLayout(body, 1);
    // Sized in font units: 24 "类" widths by 28 line heights.
    resize(nameWidth(this, 24), fontMetrics().height() * 28);
}

// Needs an item that is both current and selected, so a current item the user has deselected
// counts as no choice. An item without node data also gives false. The key and text are written
// only on true and only through non-null pointers, so on false the caller's strings are left as
// they were.
bool TfrmSelectCatalog::chosen(QString* key, QString* text) const {
    const QTreeWidgetItem* item = tree_->currentItem();
    if (!item || !item->isSelected()) return false;
    const std::optional<TTreeData> data = widgets::TwoxDBTreeMan::NodeData(item);
    if (!data) return false;
    if (key) *key = data->KeyValue;
    if (text) *text = item->text(0);
    return true;
}

}  // namespace basedata::ui
