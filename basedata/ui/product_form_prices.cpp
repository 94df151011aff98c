// The product forms' price tab: alternative prices edited in a grid and posted row by row.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "basedata/ui/product_form.h"
#include "widgets/entry_helpers.h"
#include "widgets/line_model.h"

namespace basedata::ui {

namespace {

// The price cell takes only digits and "." as the money fields do.
class PriceDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) widgets::AcceptMoneyOnly(edit);
        return editor;
    }
};

const QString PriceColumn = QStringLiteral("price");
const QString NotesColumn = QStringLiteral("notes");

widgets::LineValues priceLine(const ProductPrices::Row& r) {
    return {QVariant::fromValue(r.price), r.notes};
}

}  // namespace

QWidget* ProductForm::buildPriceTab() {
    auto* tab = new QWidget(this);
    priceModel_ = new widgets::LineModel(
        {{.name = PriceColumn,
          .title = QStringLiteral("价格"),
          .kind = widgets::LineKind::Money,
          .editable = true},
         {.name = NotesColumn, .title = QStringLiteral("说明"), .editable = true}},
        this);
    // A posted row goes to the product's price list: a new row is appended (it is always the
    // last one), a changed row keeps its place.
    priceModel_->setPostStep(
        [this](int row, widgets::LineState, widgets::LineValues& values) -> widgets::PostOutcome {
            const EntryResult r =
                prices_.post(row, priceModel_->text(row, 0), priceModel_->text(row, 1));
            if (!r.ok) return widgets::PostOutcome::refused(r.message, r.focus);
            values = priceLine(prices_.rows()[row]);
            return widgets::PostOutcome::accepted();
        });

    priceTable_ = new QTableView(tab);
    priceTable_->setObjectName(QStringLiteral("prices"));
    priceTable_->setModel(priceModel_);
    priceTable_->setItemDelegateForColumn(0, new PriceDelegate(priceTable_));
    priceTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    priceTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    priceTable_->verticalHeader()->hide();
    priceTable_->horizontalHeader()->setStretchLastSection(true);
    priceTable_->setColumnWidth(0, fontMetrics().horizontalAdvance(u'0') * 16);
    widgets::UndoLineOnEscape(priceTable_, priceModel_);

    auto* add = new QPushButton(QStringLiteral("新增"), tab);
    auto* remove = new QPushButton(QStringLiteral("删除"), tab);
    auto* post = new QPushButton(QStringLiteral("保存"), tab);
    for (QPushButton* b : {add, remove, post}) b->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &ProductForm::newPrice);
    connect(remove, &QPushButton::clicked, this, &ProductForm::deletePrice);
    connect(post, &QPushButton::clicked, this, &ProductForm::postPrice);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(post);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(buttons);
    layout->addWidget(priceTable_, 1);
    return tab;
}

void ProductForm::refreshPriceTable() {
    std::vector<widgets::LineValues> lines;
    for (const ProductPrices::Row& r : prices_.rows()) lines.push_back(priceLine(r));
    priceModel_->setLines(std::move(lines));
}

void ProductForm::newPrice() {
    int row = priceModel_->firstUnposted();
    if (row < 0 || priceModel_->state(row) != widgets::LineState::New) {
        // A changed row is posted first, as leaving a row of a data grid would.
        if (!postPrice()) return;
        row = priceModel_->appendLine();
    }
    const QModelIndex cell = priceModel_->index(row, 0);
    priceTable_->setCurrentIndex(cell);
    priceTable_->setFocus();
    priceTable_->edit(cell);
}

void ProductForm::deletePrice() {
    const int row = priceTable_->currentIndex().row();
    if (row < 0) return;
    if (priceModel_->state(row) != widgets::LineState::New) prices_.remove(row);
    priceModel_->removeLine(row);
}

// Posts the changed row and the new row; a blank price is refused with its message and the
// price cell is opened again. True when nothing is left unposted.
bool ProductForm::postPrice() {
    int row = -1;
    const widgets::PostOutcome outcome = priceModel_->postAll(&row);
    if (outcome.ok) return true;
    tabs_->setCurrentWidget(priceTab_);
    widgets::ShowRefusal(priceTable_, priceModel_, row, outcome);
    return false;
}

// Before the product is saved: the row being edited is posted; a new row left blank is dropped.
bool ProductForm::postPendingPriceForSave() {
    const int last = priceModel_->rowCount() - 1;
    if (last >= 0 && priceModel_->state(last) == widgets::LineState::New &&
        priceModel_->text(last, 0).trimmed().isEmpty() &&
        priceModel_->text(last, 1).trimmed().isEmpty())
        priceModel_->removeLine(last);
    return postPrice();
}

}  // namespace basedata::ui
