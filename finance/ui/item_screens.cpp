// The item screens: the list's kind tree, the chooser and the two dialogs.
#include "finance/ui/item_screens.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "finance/ui/form_panel.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace finance::ui {

namespace {

using basedata::ui::BoundField;

// These names serve as both the form field keys and the list columns. kindBox finds the kind
// drop-down through KindColumn.
const QString NameColumn = QStringLiteral("收支项目名称");
const QString KindColumn = QStringLiteral("类别");
const QString PanelTitle = QStringLiteral("本公司收入支出项目");

// Built on the first call and reused by both dialogs and by BoundValues, so new and edit share one
// field order and one set of member bindings. The kind field takes ItemKinds() as its entries.
const std::vector<BoundField<ItemInput>>& itemFields() {
    static const std::vector<BoundField<ItemInput>> fields = {
        {{"编号：", "编号", false, false, true}, &ItemInput::code},
        {{"收支项目名称：", NameColumn, true}, &ItemInput::name},
        {{"名称拼音间码：", "名称拼音简码"}, &ItemInput::pinyin},
        {{"类别：", KindColumn, false, false, false, ItemKinds()}, &ItemInput::kind},
    };
    return fields;
}

// save is the database operation (AddItem or EditItem). db is captured by reference in the save
// lambda, so it must outlive the form.
basedata::ui::RecordFormSetup itemForm(data::Database& db, const QString& caption,
                                       basedata::EntryResult (*save)(data::Database&,
                                                                     const ItemInput&)) {
    basedata::ui::RecordFormSetup setup = basedata::ui::BoundFormSetup<ItemInput>(
        caption, itemFields(), [&db, save](const ItemInput& in) { return save(db, in); });
    setup.nameColumn = NameColumn;
    setup.pinyinColumn = QStringLiteral("名称拼音简码");
    return setup;
}

// Returns null when the kind field is not a combo box, and FixChoice then does nothing.
QComboBox* kindBox(basedata::ui::RecordForm& form) {
    return qobject_cast<QComboBox*>(form.field(KindColumn));
}

}  // namespace

// Starts from NewItemInput for the kind. A non-empty kind is preset and locked; an empty kind
// leaves the drop-down free.
Tnew_item_frm::Tnew_item_frm(data::Database& db, const QString& kind, QWidget* parent)
    : RecordForm(itemForm(db, QStringLiteral("新增收入支出项目"), &AddItem),
                 basedata::ui::BoundValues(NewItemInput(db, kind), itemFields()), parent) {
    AddTitlePanel(*this, PanelTitle);
    FixChoice(kindBox(*this), kind, !kind.isEmpty());
}

// Loads the item by code first, then hands the loaded values to the private constructor.
Tedit_item_frm::Tedit_item_frm(data::Database& db, const QString& code, QWidget* parent)
    : Tedit_item_frm(db, LoadItem(db, code), parent) {}

Tedit_item_frm::Tedit_item_frm(data::Database& db, const ItemInput& item, QWidget* parent)
    : RecordForm(itemForm(db, QStringLiteral("修改收入支出项目"), &EditItem),
                 basedata::ui::BoundValues(item, itemFields()), parent) {
    AddTitlePanel(*this, PanelTitle);
    // The item's own kind is shown and is always locked.
    FixChoice(kindBox(*this), item.kind, true);
}

// Creates a fresh Filter that is shared between the setup's lambdas and this window.
Tgongshi_inout_set_frm::Tgongshi_inout_set_frm(data::Database& db, QWidget* parent)
    : Tgongshi_inout_set_frm(db, std::make_shared<Filter>(), parent) {}

// The lambdas in the setup are built before filter_ is initialised. Capturing the shared_ptr by
// value lets them read the live fixedKind and nodeKind later.
Tgongshi_inout_set_frm::Tgongshi_inout_set_frm(data::Database& db, std::shared_ptr<Filter> filter,
                                               QWidget* parent)
    : RecordListWindow(
          db,
          {.caption = QStringLiteral("本公司收支项目设置"),
           .title = QStringLiteral("本公司收支项目设置"),
           .columns =
               {
                   {.field = "编号", .width = 100, .footer = widgets::FooterKind::Label},
                   {.field = NameColumn, .width = 220, .footer = widgets::FooterKind::Count},
                   {.field = "名称拼音简码", .width = 140},
                   {.field = KindColumn, .width = 80},
               },
           .nameColumn = NameColumn,
           .load = [filter](data::Database& d) { return LoadItems(d, filter->kind()); },
           .add =
               [this, &db, filter](QWidget* p) {
                   // New items take the chooser's fixed kind, if any. A non-empty code means the
                   // item was saved, and the tree is rebuilt because the new item may bring a new
                   // kind.
                   const QString code = Tnew_item_frm(db, filter->fixedKind, p).run();
                   if (!code.isEmpty()) rebuildTree();
                   return code;
               },
           .edit =
               [this, &db](QWidget* p, const QString& code) {
                   // After each saved edit the tree is rebuilt from the kinds now in use.
                   const QString saved = Tedit_item_frm(db, code, p).run();
                   if (!saved.isEmpty()) rebuildTree();
                   return saved;
               },
           .remove = basedata::ui::DeleteSteps{&CheckItemDeletion, &DeleteItemQuestion,
                                               [this](data::Database& d, const QString& code) {
                                                   // The tree is rebuilt only when the delete succeeds,
                                                   // since the removed item may have been the last of
                                                   // its kind.
                                                   const basedata::EntryResult done =
                                                       DeleteItem(d, code);
                                                   if (done.ok) rebuildTree();
                                                   return done;
                                               }}},
          parent),
      db_(db),
      filter_(std::move(filter)),
      tree_(new QTreeWidget) {
    tree_->setObjectName(QStringLiteral("kindTree"));
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(160);
    // The tree sits left of the grid, under the search row.
    auto* layout = qobject_cast<QVBoxLayout*>(centralWidget()->layout());
    auto* splitter = new QSplitter(Qt::Horizontal, centralWidget());
    layout->removeWidget(grid());
    splitter->addWidget(tree_);
    splitter->addWidget(grid());
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 900});
    layout->addWidget(splitter, 1);

    // Picking a node reloads the grid through nodePicked; rebuildTree blocks this while it
    // rebuilds.
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { nodePicked(node); });
    // The first build starts with an empty nodeKind, so the root is current.
    rebuildTree();
}

void Tgongshi_inout_set_frm::rebuildTree() {
    QStringList kinds;
    // If loading the kinds fails, the error is shown and the old tree is kept as it was.
    if (!widgets::RunShowingErrors(this, [&] { kinds = LoadItemKinds(db_); })) return;
    // Blocking signals stops clearing and re-selecting nodes from calling nodePicked and reloading
    // the grid over and over.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, {AllItemsText});
    QTreeWidgetItem* current = root;
    for (const QString& kind : kinds) {
        auto* node = new QTreeWidgetItem(root, {kind});
        // For example, if "办公" was picked and is still in use, its new node becomes current and
        // the grid keeps its filter without a reload.
        if (kind == filter_->nodeKind) current = node;
    }
    root->setExpanded(true);
    tree_->setCurrentItem(current);
    // A kind that is no longer in use lists all items again.
    if (current == root && !filter_->nodeKind.isEmpty()) {
        filter_->nodeKind.clear();
        reload();
    }
}

void Tgongshi_inout_set_frm::nodePicked(QTreeWidgetItem* node) {
    // The root or a null node clears nodeKind. Filter::kind() still prefers fixedKind whenever it
    // is set.
    filter_->nodeKind = node && node->parent() ? node->text(0) : QString();
    reload();
}

void Tgongshi_inout_set_frm::chooseItemOfKind(const QString& kind,
                                              basedata::ui::HandoverReceiver receiver) {
    // Setting fixedKind before the reload makes the grid and the new-item dialog both use this
    // kind. The tree is hidden because the fixed kind overrides node picks.
    filter_->fixedKind = kind;
    tree_->hide();
    chooseFor(*basedata::MakeChooserCall(basedata::ChooserList::CompanyItems,
                                         basedata::ChooserOpener::CompanyMoneyEntry),
              std::move(receiver));
    // Reloads after chooseFor so the grid lists only the items of the fixed kind.
    reload();
}

}  // namespace finance::ui
