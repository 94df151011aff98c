// The product forms: the basic data tab, filling and reading the fields, and saving.
#include "basedata/ui/product_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/pinyin/pinyin.h"
#include "widgets/entry_helpers.h"
#include "widgets/line_model.h"
#include "widgets/messages.h"

namespace basedata::ui {

namespace {

// The one-line fields of the basic data tab (named by their column) and what they show.
const std::pair<const char*, QString ProductInput::*> LineFields[] = {
    {"bianhao", &ProductInput::code},
    {"mingcheng", &ProductInput::name},
    {"pinyin", &ProductInput::pinyin},
    {"tiaoxingma", &ProductInput::barcode},
    {"xinghao", &ProductInput::model},
    {"guige", &ProductInput::size},
    {"miaoshu", &ProductInput::description},
    {"jiliangdanwei", &ProductInput::unit},
    {"jinjia", &ProductInput::purchasePrice},
    {"cankaoshoujia", &ProductInput::salePrice},
    {"top2", &ProductInput::upperWarning},
    {"bottom2", &ProductInput::lowerWarning},
    {"PosDiscount", &ProductInput::posDiscount},
    {"Discount", &ProductInput::discount},
};

QPushButton* plainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // With autoDefault on, Qt would make a focused button take Enter.
    button->setAutoDefault(false);  // Enter reaches "保存" through the fields, never at once
    return button;
}

}  // namespace

ProductForm::ProductForm(data::Database& db, const QString& home, Mode mode, ProductInput input,
                         QWidget* parent)
    : QDialog(parent),
      db_(db),
      mode_(mode),
      input_(std::move(input)),
      tabs_(new QTabWidget(this)),
      pictures_(PictureFolder(home)) {
    setWindowTitle(mode == Mode::New ? QStringLiteral("新增产品资料")
                                     : QStringLiteral("修改产品资料"));
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->addTab(buildBasicTab(), QStringLiteral("产品基本资料"));
    pictureTab_ = buildPictureTab();
    tabs_->addTab(pictureTab_, QStringLiteral("产品图片"));
    priceTab_ = buildPriceTab();
    tabs_->addTab(priceTab_, QStringLiteral("价格信息"));
    // Connected after the tabs exist, so making the first tab current while adding it does not
    // call tabEntered.
    connect(tabs_, &QTabWidget::currentChanged, this, &ProductForm::tabEntered);

    QPushButton* save = plainButton(QStringLiteral("保存"), this);
    QPushButton* cancel = plainButton(QStringLiteral("放弃"), this);
    connect(save, &QPushButton::clicked, this, &ProductForm::save);
    // Nothing was written before "保存", so giving up only closes the form (after asking).
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(WarningDefaultsHint, status), 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(tabs_, 1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    layout->addWidget(status);

    fillFields();
    // The snapshot is taken after fillFields, so reject compares against the loaded values rather
    // than empty fields.
    filled_ = widgets::FieldSnapshot(this);
    // Enter moves from field to field and reaches `save` at the end, which is why both buttons are
    // plain.
    widgets::EnterMovesFocus::install(this, save);
    const int em = fontMetrics().horizontalAdvance(QStringLiteral("产"));
    // At least the size hint, and at least 46 by 30 "产" widths, whichever is larger on each side.
    resize(std::max(sizeHint().width(), em * 46), std::max(sizeHint().height(), em * 30));
    fields_.value(QStringLiteral("tiaoxingma"))->setFocus();
}

// The column is both the object name and the key in fields_. LineFields, focusField and the other
// lookups by column all depend on it; fields_.value returns null for any column never added.
QLineEdit* ProductForm::addField(const QString& column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(column);
    fields_.insert(column, edit);
    return edit;
}

QWidget* ProductForm::buildBasicTab() {
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    grid->setHorizontalSpacing(8);
    int row = 0;
    // Labels go in columns 0 and 2 and widgets in 1 and 3. A null `right` leaves the right half of
    // the row empty.
    auto pair = [&](const QString& leftLabel, QWidget* left, const QString& rightLabel,
                    QWidget* right) {
        grid->addWidget(new QLabel(leftLabel, tab), row, 0);
        grid->addWidget(left, row, 1);
        if (right) {
            grid->addWidget(new QLabel(rightLabel, tab), row, 2);
            grid->addWidget(right, row, 3);
        }
        ++row;
    };

    QLineEdit* code = addField(QStringLiteral("bianhao"));
    code->setReadOnly(true);
    code->setFocusPolicy(Qt::NoFocus);
    // The read-only code takes the tooltip colours, so it reads as information rather than as an
    // entry field.
    QPalette info = code->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    code->setPalette(info);

    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("cptype"));
    kind_->addItems({StockCountedKind, NotStockCountedKind});
    remark_ = new QPlainTextEdit(this);
    remark_->setObjectName(QStringLiteral("beizhu"));
    remark_->setTabChangesFocus(true);
    remark_->setFixedHeight(fontMetrics().height() * 4);

    // Created in the order of the form, which is also the order Enter moves through.
    QLineEdit* barcode = addField(QStringLiteral("tiaoxingma"));
    QLineEdit* name = addField(QStringLiteral("mingcheng"));
    QLineEdit* pinyin = addField(QStringLiteral("pinyin"));
    QLineEdit* upper = addField(QStringLiteral("top2"));
    QLineEdit* model = addField(QStringLiteral("xinghao"));
    QLineEdit* lower = addField(QStringLiteral("bottom2"));
    QLineEdit* size = addField(QStringLiteral("guige"));
    QLineEdit* description = addField(QStringLiteral("miaoshu"));
    QLineEdit* unit = addField(QStringLiteral("jiliangdanwei"));
    QLineEdit* posDiscount = addField(QStringLiteral("PosDiscount"));
    QLineEdit* salePrice = addField(QStringLiteral("cankaoshoujia"));
    // The purchase price and the commission ratio are kept but not shown.
    addField(QStringLiteral("jinjia"))->hide();
    addField(QStringLiteral("Discount"))->hide();
    // Checked by the entry helpers as the user types; the warning quantities below accept only
    // digits.
    for (QLineEdit* number : {posDiscount, salePrice}) widgets::AcceptMoneyOnly(number);
    // Stock quantities are whole numbers: digits only.
    for (QLineEdit* quantity : {upper, lower}) widgets::AcceptWholeNumberOnly(quantity);
    posDiscount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    salePrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    pair(QStringLiteral("编号："), code, QStringLiteral("条形码(自定义编码)："), barcode);
    pair(QStringLiteral("产品名称："), name, QStringLiteral("产品类型："), kind_);
    pair(QStringLiteral("名称拼音间码："), pinyin, QStringLiteral("上限预警库存数量："), upper);
    pair(QStringLiteral("型号："), model, QStringLiteral("下限预警库存数量："), lower);
    pair(QStringLiteral("规格："), size, QStringLiteral("描述："), description);
    pair(QStringLiteral("计量单位："), unit, QStringLiteral("POS销售打折比例:"), posDiscount);
    auto* priceRow = new QHBoxLayout;
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->addWidget(salePrice, 1);
    priceRow->addWidget(new QLabel(QStringLiteral("（元）"), tab));
    grid->addWidget(new QLabel(QStringLiteral("参考销售价格："), tab), row, 0);
    grid->addLayout(priceRow, row, 1);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("备注："), tab), row, 0, Qt::AlignTop);
    grid->addWidget(remark_, row, 1, 1, 3);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("（100字以内）"), tab), row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row + 1, 1);
    // Qt's default tab order follows construction order, which would put kind_ and remark_,
    // created earlier, before the barcode. These calls place the kind between the name and the
    // pinyin, and the remark after the sale price.
    setTabOrder(barcode, name);
    setTabOrder(name, kind_);
    setTabOrder(kind_, pinyin);
    setTabOrder(salePrice, remark_);

    // The pinyin code follows every change of the name.
    connect(name, &QLineEdit::textChanged, this,
            [pinyin](const QString& text) { pinyin->setText(data::PinyinCode(text)); });
    // Edit mode disables the kind, so readFields returns the loaded kind.
    if (mode_ == Mode::Edit) kind_->setEnabled(false);  // a product keeps its kind
    // Watched for FocusOut; eventFilter uses it to lock or unlock the warning quantities.
    kind_->installEventFilter(this);
    return tab;
}

void ProductForm::fillFields() {
    // In table order: the pinyin comes after the name, which would replace it with its own.
    for (const auto& [column, member] : LineFields)
        fields_.value(QString::fromUtf8(column))->setText(input_.*member);
    remark_->setPlainText(input_.remark);
    // A stored kind not in the list is added so it shows and saves back unchanged. An empty kind
    // leaves the combo on its first item.
    if (kind_->findText(input_.kind) < 0 && !input_.kind.isEmpty()) kind_->addItem(input_.kind);
    if (!input_.kind.isEmpty()) kind_->setCurrentText(input_.kind);
}

ProductInput ProductForm::readFields() const {
    // Starts from input_, so members without a field keep their loaded values.
    ProductInput in = input_;
    for (const auto& [column, member] : LineFields)
        in.*member = fields_.value(QString::fromUtf8(column))->text();
    in.remark = remark_->toPlainText();
    in.kind = kind_->currentText();
    return in;
}

bool ProductForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) {
        openViewer();
        return true;
    }
    // On the new form, leaving the kind decides whether the warning quantities can be typed:
    // a product that keeps no stock has none.
    if (watched == kind_ && event->type() == QEvent::FocusOut && mode_ == Mode::New) {
        // Runs only when focus leaves the kind on a new form. Choosing a kind alone does not
        // change the warning fields until focus moves on.
        const bool counted = CountsStock(kind_->currentText());
        fields_.value(QStringLiteral("top2"))->setReadOnly(!counted);
        fields_.value(QStringLiteral("bottom2"))->setReadOnly(!counted);
    }
    return QDialog::eventFilter(watched, event);
}

// `column` is the field named in a failed save result. cptype and beizhu are not in fields_ and
// map to the combo and the remark. Hidden fields such as jinjia are skipped. The basic tab is made
// current first, because the field may be on it while another tab is showing.
void ProductForm::focusField(const QString& column) {
    if (column.isEmpty()) return;
    QWidget* target = fields_.value(column);
    if (!target && column == u"cptype") target = kind_;
    if (!target && column == u"beizhu") target = remark_;
    if (!target || target->isHidden()) return;
    tabs_->setCurrentIndex(0);
    target->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

void ProductForm::tabEntered(int index) {
    widgets::RunShowingErrors(this, [&] {
        // Loads each tab at most once, and only in edit mode, since a new product has nothing
        // stored. RunShowingErrors shows a database error instead of letting it leave the slot.
        if (tabs_->widget(index) == pictureTab_ && mode_ == Mode::Edit && !picturesLoaded_) {
            pictures_.load(db_, input_.code);
            picturesLoaded_ = true;
            refreshPictureGrid(0);
        }
        if (tabs_->widget(index) == priceTab_ && mode_ == Mode::Edit && !prices_.isLoaded()) {
            prices_.load(db_, input_.code);
            refreshPriceTable();
        }
    });
}

// "放弃" and Esc both reach this override. It asks only when a field, an unposted or posted price
// change, a picture change or a chosen file differs from the loaded state.
void ProductForm::reject() {
    const bool changed = filled_.differsFrom(this) || priceModel_->hasUnposted() ||
                         prices_.hasChanges() || pictures_.hasChanges() || !chosenFile_.isEmpty();
    if (changed && !widgets::AskDiscardChanges(this)) return;
    QDialog::reject();
}

void ProductForm::save() {
    // A price still being edited is posted first; if that fails, nothing is saved.
    if (!postPendingPriceForSave()) return;
    ProductInput in = readFields();
    EntryResult result;
    // If the save throws, RunShowingErrors shows the error and returns false, and the form stays
    // open with its input.
    if (!widgets::RunShowingErrors(this, [&] {
            result = mode_ == Mode::New ? SaveNewProduct(db_, in, pictures_, prices_)
                                        : SaveEditedProduct(db_, in, pictures_, prices_);
        }))
        return;
    // The checks fill blank warning quantities with their defaults, shown as stored.
    fields_.value(QStringLiteral("top2"))->setText(in.upperWarning);
    fields_.value(QStringLiteral("bottom2"))->setText(in.lowerWarning);
    // A refusal keeps the form open and moves focus to the field it names.
    if (!result.ok) {
        widgets::ShowMessage(this, result.message);
        focusField(result.focus);
        return;
    }
    // The code assigned by the save is kept for the caller and shown in the code field before the
    // form closes.
    savedCode_ = result.code;
    fields_.value(QStringLiteral("bianhao"))->setText(result.code);
    widgets::ShowMessage(this, result.message);
    accept();
}

Tnew_cp_frm::Tnew_cp_frm(data::Database& db, const QString& home, const QString& category,
                         QWidget* parent)
    : ProductForm(db, home, Mode::New, NewProductInput(db, category), parent) {}

Tedit_cp_frm::Tedit_cp_frm(data::Database& db, const QString& home, const QString& code,
                           QWidget* parent)
    : ProductForm(db, home, Mode::Edit, LoadProduct(db, code), parent) {}

}  // namespace basedata::ui
