// The till window: keys in, the till logic does the work, the grid and panes show the result.
#include "pos/ui/till_window.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "data/display_format.h"
#include "pos/goods_search.h"
#include "pos/pos_printer.h"
#include "pos/receipt.h"
#include "pos/ui/checkout_dialog.h"
#include "pos/ui/print_settings_dialog.h"
#include "pos/ui/receipt_designer.h"
#include "pos/ui/sales_history_window.h"
#include "reports/engine/report_faces.h"
#include "widgets/grid_column.h"
#include "widgets/messages.h"
#include "widgets/result_set_model.h"
#include "widgets/title_panel.h"

namespace pos::ui {

namespace {

// Counts both the main Return key and the keypad Enter key as Enter.
bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

}  // namespace

// --- BarcodeBox ---------------------------------------------------------------------------

BarcodeBox::BarcodeBox(QWidget* parent) : QLineEdit(parent) {
    // With the input method off, typed letters arrive as plain key events that keyPressEvent can
    // turn into commands, not as composed text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

void BarcodeBox::keyPressEvent(QKeyEvent* event) {
    // Enter with no modifier, or only the keypad flag, emits enterPressed and goes no further. Any
    // other modifier lets Enter reach QLineEdit.
    if (isEnter(event) && !(event->modifiers() & ~(Qt::KeypadModifier))) {
        emit enterPressed();
        return;
    }
    const QString typed = event->text();
    // A single letter typed without Ctrl, Alt or Meta never enters the box: it becomes a till
    // command. Shift is allowed, so "n" and "N" both go to CommandForLetter. The box therefore
    // keeps only digits and other characters.
    if (typed.size() == 1 && typed.at(0).isLetter() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        emit command(CommandForLetter(typed.at(0)));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void BarcodeBox::inputMethodEvent(QInputMethodEvent* event) {
    // Nothing composed reaches the box; keys come as plain key events.
    event->ignore();
}

// --- TillLineModel ------------------------------------------------------------------------

namespace {

// The column order of the till grid. ColumnCount follows the last column, so it equals the count
// of 8.
enum Column {
    Barcode,
    Name,
    Unit,
    Price,
    Discount,
    DiscountedPrice,
    Quantity,
    Amount,
    ColumnCount
};

QString columnTitle(int column) {
    switch (column) {
        case Barcode:
            return QStringLiteral("条形码");
        case Name:
            return QStringLiteral("商品名称");
        case Unit:
            return QStringLiteral("单位");
        case Price:
            return QStringLiteral("单价");
        case Discount:
            return QStringLiteral("折扣");
        case DiscountedPrice:
            return QStringLiteral("折后单价");
        case Quantity:
            return QStringLiteral("数量");
        case Amount:
            return QStringLiteral("小计");
    }
    return {};
}

}  // namespace

TillLineModel::TillLineModel(const PosLineSet& lines, QObject* parent)
    : QAbstractTableModel(parent), lines_(lines) {}

// The model holds a reference to the till's lines and copies nothing. A reset is the only way
// changes in PosLineSet reach the view, which is why refresh calls this.
void TillLineModel::reload() {
    beginResetModel();
    endResetModel();
}

int TillLineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lines_.count();
}

int TillLineModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TillLineModel::data(const QModelIndex& index, int role) const {
    // This guards against a view asking for a row the lines no longer have, before the next
    // reload.
    if (!index.isValid() || index.row() >= lines_.count()) return {};
    // Price, DiscountedPrice, Quantity and Amount are right-aligned. Barcode, Name, Unit and the
    // Discount text are left-aligned.
    const bool number = index.column() >= Price && index.column() != Discount;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole) return {};
    const PosLine& line = lines_.line(index.row());
    switch (index.column()) {
        case Barcode:
            return line.barcode;
        case Name:
            return line.name;
        case Unit:
            return line.unit;
        case Price:
            return data::formatMoney(line.price, widgets::kCurrencyFormat);
        case Discount:
            return PosLineSet::DiscountText(line);
        case DiscountedPrice:
            // The discounted price is shown with two decimals and without the currency format used
            // for Price and Amount.
            return line.discountedPrice.toString(2);
        case Quantity:
            return QString::number(line.quantity);
        case Amount:
            return data::formatMoney(line.amount, widgets::kCurrencyFormat);
    }
    return {};
}

QVariant TillLineModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return columnTitle(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// --- TfrmChangeNum ------------------------------------------------------------------------

TfrmChangeNum::TfrmChangeNum(const ValueRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), kind_(request.kind) {
    setObjectName(QStringLiteral("TfrmChangeNum"));
    setWindowTitle(QStringLiteral("更改数量"));
    auto* prompt = new QLabel(request.prompt, this);
    // The edit starts with the request's current value. selectAll below makes the first key typed
    // replace it.
    edit_ = new QLineEdit(request.value, this);
    edit_->setObjectName(QStringLiteral("value"));
    QFont big = edit_->font();
    big.setPointSize(big.pointSize() + 6);
    edit_->setFont(big);
    edit_->selectAll();
    auto* ok = new QPushButton(QStringLiteral("确定(&Y)"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    // Enter belongs to the edit's own check: neither button takes it.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter accepts only when EnterAccepts allows this text for the request's kind. Otherwise the
    // dialog stays open with the text as typed.
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (EnterAccepts(kind_, edit_->text())) accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addLayout(buttons);
    // The window has no frame, so the border comes from the style sheet.
    setStyleSheet(QStringLiteral("TfrmChangeNum { border: 2px solid #2a5a8a; }"));
    edit_->setFocus();
}

// runCommand reads this after exec returns Accepted and passes it to finishCommand.
QString TfrmChangeNum::text() const {
    return edit_->text();
}

// --- Tpos_frm -----------------------------------------------------------------------------

namespace {

// A read-only grid that selects whole rows, one at a time.
QTableView* rowGrid(QWidget* parent, const char* name, QAbstractItemModel* model,
                    Qt::FocusPolicy focus) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The caller picks the focus policy. The lines grid takes focus only on click; the goods grid
    // never takes it, so typing stays in the search box.
    grid->setFocusPolicy(focus);
    grid->verticalHeader()->hide();
    return grid;
}

QWidget* keyLegend(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    const char* labels[] = {"数量 [N]",     "单价 [P]",      "优惠 [W]",       "结帐 [A]",
                            "删一行 [D]",   "清空 [C]",      "整单折扣 [E]",   "确认 [Enter]",
                            "退货模式 [S]", "学习模式 [T]",  "正常销售 [Z]",   "退出 [Esc]",
                            "光标 [F6]",    "销售查询 [F7]", "小票设计 [F10]", "小票设置 [F9]"};
    int i = 0;
    for (const char* text : labels) {
        auto* label = new QLabel(QString::fromUtf8(text), panel);
        label->setFrameShape(QFrame::StyledPanel);
        label->setAlignment(Qt::AlignCenter);
        // Sixteen labels in two rows of eight: row i / 8, column i % 8. For example "确认 [Enter]"
        // (i = 7) sits at row 0, column 7, and "退货模式 [S]" (i = 8) at row 1, column 0.
        grid->addWidget(label, i / 8, i % 8);
        ++i;
    }
    return panel;
}

}  // namespace

Tpos_frm::Tpos_frm(data::Database& db, const QString& shopFolder, const TillOperator& op,
                   const Setup& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      db_(db),
      shopFolder_(shopFolder),
      payee_(op.userCode),
      till_(db, shopFolder, op) {
    setObjectName(QStringLiteral("Tpos_frm"));
    const QString title = setup.companyName + QStringLiteral("ＰＯＳ销售终端");
    setWindowTitle(title);
    // The till is opened before any widget below reads its lines or its document number.
    till_.open();

    auto* titlePanel = new widgets::TitlePanel(title, this);

    barcode_ = new BarcodeBox(this);
    barcode_->setObjectName(QStringLiteral("barcode"));
    QFont big = barcode_->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    barcode_->setFont(big);
    auto* barcodeLabel = new QLabel(QStringLiteral("条码F6"), this);
    barcodeLabel->setFont(big);
    docNo_ = new QLineEdit(this);
    docNo_->setObjectName(QStringLiteral("docNo"));
    docNo_->setReadOnly(true);
    // The number is read-only and takes no focus, so Tab never moves onto it.
    docNo_->setFocusPolicy(Qt::NoFocus);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("相关快捷键   改数量 F11 结帐 F12"));
    auto* entry = new QHBoxLayout;
    entry->addWidget(barcodeLabel);
    entry->addWidget(barcode_, 3);
    entry->addSpacing(24);
    entry->addWidget(new QLabel(QStringLiteral("模糊查找F4"), this));
    entry->addWidget(search_, 2);
    entry->addSpacing(24);
    entry->addWidget(new QLabel(QStringLiteral("流水号："), this));
    entry->addWidget(docNo_, 1);

    model_ = new TillLineModel(till_.lines(), this);
    grid_ = rowGrid(this, "lines", model_, Qt::ClickFocus);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Selecting a row with the mouse or the keys makes it the till's current line, which line
    // commands then act on.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) till_.lines().setCurrent(current.row());
            });

    // "没有数据" in the grid while the sale has no lines.
    empty_ = new QLabel(QStringLiteral("没有数据"), grid_->viewport());
    empty_->setObjectName(QStringLiteral("noData"));
    empty_->setStyleSheet(QStringLiteral("color: gray;"));
    // The label is a child of the grid's viewport, so it is drawn inside the grid's top-left
    // corner.
    empty_->move(12, 12);

    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("refusal"));
    QFont refusalFont = refusal_->font();
    refusalFont.setPointSize(refusalFont.pointSize() + 4);
    refusalFont.setBold(true);
    refusal_->setFont(refusalFont);
    refusal_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Its line stays in the layout while empty, so that the grid does not jump.
    refusal_->setMinimumHeight(refusal_->fontMetrics().height());

    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("totals"));
    totals_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont totalFont = totals_->font();
    totalFont.setPointSize(totalFont.pointSize() + 4);
    totalFont.setBold(true);
    totals_->setFont(totalFont);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("操作员：") + setup.operatorName, this));
    group_ = new QLabel(this);
    group_->setObjectName(QStringLiteral("group"));
    group_->hide();
    status->addWidget(group_);
    mode_ = new QLabel(this);
    mode_->setObjectName(QStringLiteral("mode"));
    status->addWidget(mode_);
    clock_ = new QLabel(this);
    status->addWidget(clock_);
    auto* oem = new QLabel(setup.oemCompany, this);
    oem->setObjectName(QStringLiteral("oem"));
    status->addPermanentWidget(oem);
    // The clock ticks once a second. It is also set at once below so that it is not blank during
    // the first second.
    auto* tick = new QTimer(this);
    connect(tick, &QTimer::timeout, this, [this] {
        clock_->setText(
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    });
    tick->start(1000);
    clock_->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titlePanel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 4);
    body->addLayout(entry);
    body->addWidget(refusal_);
    body->addWidget(grid_, 1);
    body->addWidget(totals_);
    body->addWidget(keyLegend(this));
    layout->addLayout(body, 1);
    layout->addWidget(status);

    connect(barcode_, &BarcodeBox::enterPressed, this, [this] {
        // ActionForEnter decides from the box's text and whether the sale has lines. It returns
        // adding the code, opening checkout, or nothing.
        switch (ActionForEnter(barcode_->text(), !till_.lines().isEmpty())) {
            case EnterAction::AddCode:
                addCode();
                break;
            case EnterAction::Checkout:
                openCheckout();
                break;
            case EnterAction::Nothing:
                break;
        }
    });
    connect(barcode_, &BarcodeBox::command, this, &Tpos_frm::runCommand);
    // The barcode box and the grid share eventFilter for their function keys and arrows. The
    // search box gets its own branch there.
    barcode_->installEventFilter(this);
    grid_->installEventFilter(this);
    // Ctrl+B and Ctrl+L are window shortcuts, so return mode and practice mode work from any
    // widget, not only by letter in the barcode box.
    auto* returnKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this);
    connect(returnKey, &QShortcut::activated, this,
            [this] { runCommand(TillCommand::ReturnMode); });
    auto* practiceKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(practiceKey, &QShortcut::activated, this,
            [this] { runCommand(TillCommand::PracticeMode); });

    // The goods panel floats over the window under the search box.
    goodsPanel_ = new QFrame(this);
    goodsPanel_->setObjectName(QStringLiteral("goodsPanel"));
    goodsPanel_->setFrameShape(QFrame::Box);
    // The background is filled so that the grid under the floating panel does not show through.
    goodsPanel_->setAutoFillBackground(true);
    goodsModel_ = new widgets::ResultSetModel(this);
    goodsModel_->setColumns({{QStringLiteral("TiaoXingMa"), QStringLiteral("条码"), 130},
                             {QStringLiteral("MingCheng"), QStringLiteral("品名"), 200},
                             {QStringLiteral("PinYin"), QStringLiteral("拼音简码"), 90},
                             {QStringLiteral("XingHao"), QStringLiteral("型号"), 90},
                             {QStringLiteral("GuiGe"), QStringLiteral("规格"), 90}});
    goods_ = rowGrid(goodsPanel_, "goods", goodsModel_, Qt::NoFocus);
    // The view takes its widths from the five columns set on the model just above.
    for (int c = 0; c < 5; ++c) goods_->setColumnWidth(c, goodsModel_->columns()[c].width);
    auto* panelLayout = new QVBoxLayout(goodsPanel_);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(new widgets::TitlePanel(QStringLiteral("货品搜索"), goodsPanel_));
    panelLayout->addWidget(goods_);
    goodsPanel_->resize(640, 320);
    goodsPanel_->hide();
    connect(search_, &QLineEdit::textChanged, this, &Tpos_frm::searchChanged);
    connect(goods_, &QTableView::doubleClicked, this, &Tpos_frm::addFromGoods);
    search_->installEventFilter(this);

    // The window fills the available area of its parent's screen, or of the primary screen when
    // there is no parent.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // The panes show the opened till before the first key arrives.
    refresh();
    barcode_->setFocus();
}

bool Tpos_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_) {
        // The first focus loads the goods list. Leaving the box hides the panel. A key consumed by
        // searchKey stops here; any other key reaches the search box.
        if (event->type() == QEvent::FocusIn) {
            loadGoods();
        } else if (event->type() == QEvent::FocusOut) {
            goodsPanel_->hide();
        } else if (event->type() == QEvent::KeyPress && searchKey(static_cast<QKeyEvent*>(event))) {
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // For the barcode box and the grid, only key presses are handled; other events pass on.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_F4:
            search_->setFocus();
            return true;
        case Qt::Key_F6:
            // Returning to the barcode box this way also clears its text and the refusal line.
            focusBarcode();
            return true;
        case Qt::Key_F7:
            openHistory();
            return true;
        case Qt::Key_F9:
            openPrintSettings();
            return true;
        case Qt::Key_F10:
            openDesigner();
            return true;
        case Qt::Key_F12:
            runCommand(TillCommand::Checkout);
            return true;
        case Qt::Key_F11:
            runCommand(TillCommand::ChangeQuantity);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Arrows move the till's current line only from the barcode box of a non-empty sale.
            // In the grid they break out to the table's own row navigation.
            if (watched == barcode_ && !till_.lines().isEmpty()) {
                if (key->key() == Qt::Key_Up)
                    till_.lines().moveUp();
                else
                    till_.lines().moveDown();
                grid_->selectRow(till_.lines().current());
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

bool Tpos_frm::searchKey(QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_F6:
            // Unlike focusBarcode, F6 from the search box keeps the barcode text and selects it.
            barcode_->setFocus();
            barcode_->selectAll();
            return true;
        case Qt::Key_F11:
        case Qt::Key_F12:
            runCommand(key->key() == Qt::Key_F11 ? TillCommand::ChangeQuantity
                                                 : TillCommand::Checkout);
            // The focus returns to the search box, because a command may have moved it to the
            // barcode box.
            search_->setFocus();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int step = key->key() == Qt::Key_Up ? -1 : 1;
            // With the panel open, the arrows move within the goods rows and stop at the first and
            // last row. Otherwise they move the till's current line.
            if (goodsPanel_->isVisible()) {
                const int rows = goodsModel_->rowCount();
                const int row = std::clamp(goods_->currentIndex().row() + step, 0, rows - 1);
                if (rows > 0) goods_->selectRow(row);
            } else if (!till_.lines().isEmpty()) {
                till_.lines().setCurrent(till_.lines().current() + step);
                grid_->selectRow(till_.lines().current());
            }
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (goodsPanel_->isVisible() && goodsModel_->rowCount() > 0) addFromGoods();
            // Enter is always consumed here, so the search box's own Enter handling never runs.
            // The selected goods row is added only while the panel shows rows.
            return true;
        default:
            // Keys not listed here reach the search box and its textChanged filtering.
            return false;
    }
}

void Tpos_frm::loadGoods() {
    // goodsLoaded_ takes RunShowingErrors' result. While it stays false, the load is tried again
    // on the next focus or keystroke.
    if (!goodsLoaded_)
        goodsLoaded_ =
            widgets::RunShowingErrors(this, [this] { goodsModel_->setRows(GoodsList(db_)); });
}

void Tpos_frm::searchChanged(const QString& text) {
    loadGoods();
    if (!goodsLoaded_) return;
    bool shows = false;
    // FilterGoods narrows the model's rows to the text and tells whether the panel should show.
    goodsModel_->changeRows([&](data::ResultSet& rows) { shows = FilterGoods(rows, text); });
    // The first match is selected so that Enter adds it without an arrow key.
    if (goodsModel_->rowCount() > 0) goods_->selectRow(0);
    // The panel is placed before it is shown and raised above its siblings, so it appears under
    // the box and on top of the grid.
    if (shows) placeGoodsPanel();
    goodsPanel_->setVisible(shows);
    if (shows) goodsPanel_->raise();
}

void Tpos_frm::placeGoodsPanel() {
    // The panel sits 2 pixels under the search box and is shifted left so its right edge stays in
    // the window, but never past the left edge. For example, with a window 1000 wide, a panel 640
    // wide and the box at x = 700: left = min(700, 360) = 360.
    const QPoint below = search_->mapTo(this, QPoint(0, search_->height() + 2));
    const int left = std::min(below.x(), width() - goodsPanel_->width());
    goodsPanel_->move(std::max(0, left), below.y());
}

void Tpos_frm::addFromGoods() {
    const QModelIndex current = goods_->currentIndex();
    if (!current.isValid()) return;
    const data::ResultSet& rows = goodsModel_->rows();
    // The view's row is mapped through resultRow to the row in the underlying result set before
    // its barcode is read.
    const QString code =
        rows.text(goodsModel_->resultRow(current.row()), QStringLiteral("TiaoXingMa"));
    const LineOutcome outcome = till_.addCode(code);
    // On a refusal the panel and the search text stay, so another row can be chosen.
    if (!outcome.ok) {
        showOutcome(outcome);
        return;
    }
    clearRefusal();
    goodsPanel_->hide();
    search_->clear();
    barcode_->clear();
    refresh();
}

void Tpos_frm::reject() {
    // Esc, or closing the window, asks for confirmation before leaving the till.
    if (widgets::AskYesNo(this, QStringLiteral("Message Hint:"),
                          QStringLiteral("确认要退出POS销售吗?")))
        QDialog::reject();
}

void Tpos_frm::addCode() {
    const LineOutcome outcome = till_.addCode(barcode_->text());
    if (!outcome.ok) {
        // The box keeps the code, selected, so that the cashier sees what was not found and the
        // next scan replaces it.
        barcode_->setFocus();
        barcode_->selectAll();
        showOutcome(outcome);
        return;
    }
    clearRefusal();
    barcode_->clear();
    refresh();
}

void Tpos_frm::showOutcome(const LineOutcome& outcome) {
    if (outcome.ok) return;
    // The outcome's message selects how it is shown. The no-such-goods text beeps and appears on
    // the red line under the entry row with no dialog. The return-needs-negative text is an
    // information message. Any other text is an error.
    if (outcome.message == NoSuchGoodsText)
        showRefusal(outcome.message);
    else if (outcome.message == ReturnNeedsNegativeText)
        widgets::ShowMessage(this, outcome.message);
    else
        widgets::ShowError(this, outcome.message);
}

void Tpos_frm::showRefusal(const QString& text) {
    QApplication::beep();
    refusal_->setText(text);
}

void Tpos_frm::clearRefusal() {
    refusal_->clear();
}

void Tpos_frm::runCommand(TillCommand command) {
    // A refusal left by the last scan is cleared by any command.
    clearRefusal();
    const CommandStep step = till_.beginCommand(command);
    switch (step.kind) {
        case CommandStep::Done:
            break;
        case CommandStep::Beep:
            QApplication::beep();
            break;
        case CommandStep::OpenCheckout:
            openCheckout();
            // openCheckout refreshes and refocuses itself, so this case returns before the common
            // refresh below.
            return;
        case CommandStep::AskValue: {
            // The till's request fills the value dialog. finishCommand runs only if the dialog is
            // accepted; cancelling leaves the till as beginCommand left it.
            TfrmChangeNum dialog(*step.request, this);
            if (dialog.exec() == QDialog::Accepted)
                showOutcome(till_.finishCommand(command, dialog.text()));
            break;
        }
    }
    refresh();
    // Only steps that ask for it return the focus to the barcode box, which also clears its text.
    if (step.focusBarcode) focusBarcode();
}

void Tpos_frm::openCheckout() {
    // Checkout of an empty sale only beeps.
    if (till_.lines().isEmpty()) {
        QApplication::beep();
        return;
    }
    // The checkout dialog works on the same till. It gets a callback that prints the finished
    // sale, with the checkout dialog as the parent of any error message.
    Tpos_hj_frm checkout(
        till_, [this](QWidget* parent, const CheckoutResult& sale) { printInvoice(parent, sale); },
        this);
    checkout.exec();
    refresh();
    focusBarcode();
}

namespace {

// The document-style template with the sale's number, the payee, the company and the lines.
void loadInvoice(reports::FReport& report, data::Database& db, const QString& shopFolder,
                 const QString& docNo, const QString& payee, const PosLineSet& lines) {
    // The template is read from rm/PosReport.fr3 under the shop folder.
    report.Load(shopFolder + QStringLiteral("/rm/PosReport.fr3"));
    // The heading variables come from InvoiceVariables for this document number and payee.
    for (const auto& [name, value] : InvoiceVariables(db, docNo, payee))
        report.SetVariable(name, value);
    using Kind = data::ResultSet::ColumnKind;
    // One data row per sale line, with four typed columns: name, quantity, discounted price and
    // amount.
    data::ResultSet rows({QStringLiteral("商品名称"), QStringLiteral("数量"),
                          QStringLiteral("折后单价"), QStringLiteral("小计金额")},
                         {Kind::Text, Kind::Integer, Kind::Money, Kind::Money});
    for (const PosLine& line : lines.lines())
        rows.appendRow({line.name, line.quantity, QVariant::fromValue(line.discountedPrice),
                        QVariant::fromValue(line.amount)});
    report.setData(std::move(rows));
}

}  // namespace

void Tpos_frm::printInvoice(QWidget* parent, const CheckoutResult& sale) {
    // A report that loads but fails to print shows its own errorText. A failure while loading goes
    // through RunShowingErrors under the title "打印错误".
    widgets::RunShowingErrors(parent, QStringLiteral("打印错误"), [&] {
        reports::FReport report(parent);
        loadInvoice(report, db_, shopFolder_, sale.docNo, payee_, sale.sale);
        if (!report.Print())
            widgets::ShowError(parent, QStringLiteral("打印错误: ") + report.errorText());
    });
}

void Tpos_frm::openHistory() {
    TfrmRptPosSale history(db_, shopFolder_, this);
    history.exec();
    focusBarcode();
}

void Tpos_frm::openPrintSettings() {
    Tpos_set_frm settings(shopFolder_, InstalledPrinters(), this);
    settings.exec();
    focusBarcode();
}

void Tpos_frm::openDesigner() {
    const PrintSettings settings = LoadPrintSettings(shopFolder_);
    // The settings are read fresh here. PrintAsInvoice chooses between the report template
    // designer and the receipt column designer.
    if (settings.PrintAsInvoice) {
        // The template is designed against the lines on screen.
        if (till_.lines().isEmpty()) {
            widgets::ShowMessage(this, QStringLiteral("没有数据时不能设计报表!"));
            return;
        }
        reports::FReport report(this);
        loadInvoice(report, db_, shopFolder_, till_.docNo(), payee_, till_.lines());
        report.DesignReport();
        return;
    }
    // The preview heading carries the current document number and the payee's code.
    ReceiptInput preview;
    preview.docNo = till_.docNo();
    preview.staffCode = payee_;
    widgets::RunShowingErrors(this, QStringLiteral("打开小票设计器失败"), [&] {
        TfrmPosPrinterDesign designer(db_, PosInvoiceCategory, till_.lines(), settings, preview,
                                      this);
        // A saved design prints from the next receipt on. A cancelled one leaves the columns as
        // they were, also when they have not been read yet.
        if (designer.exec() == QDialog::Accepted) till_.receiptColumns().markForReload();
    });
    focusBarcode();
}

void Tpos_frm::focusBarcode() {
    // This clears the refusal line and the barcode text, then takes the focus, so the next scan
    // starts clean.
    clearRefusal();
    barcode_->clear();
    barcode_->setFocus();
}

void Tpos_frm::refresh() {
    const PosLineSet& lines = till_.lines();
    // The model is reset first, so the row selected below exists in the view.
    model_->reload();
    empty_->setVisible(lines.isEmpty());
    // A current line below 0 means there is none, and no row is selected.
    if (lines.current() >= 0) grid_->selectRow(lines.current());
    totals_->setText(QStringLiteral("数量合计：%1      小计合计：%2")
                         .arg(lines.totalQuantity())
                         .arg(data::formatMoney(lines.totalAmount(), widgets::kCurrencyFormat)));
    mode_->setText(QStringLiteral("模式：") + lines.modeText());
    docNo_->setText(till_.docNo());
    const GroupDisplay group = till_.group();
    group_->setText(QStringLiteral("当前组：") + group.name);
}

}  // namespace pos::ui
