// The till history: the date and the grouping choose the statement, the grid shows its rows
// with the footer sums, "打印 [F7]" sends the summary to the receipt printer.
#include "pos/ui/sales_history_window.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "widgets/data_grid.h"
#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace pos::ui {

namespace {

// Builds a button that never becomes the dialog's default, so Enter does not press it. Its single
// key clicks it while the dialog is active, so F5, F6, F7 and Esc work wherever the focus is.
QPushButton* button(QWidget* parent, const char* name, const QString& text, Qt::Key key) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setShortcut(QKeySequence(key));
    return b;
}

// Only the first column's title depends on the grouping: its field is TheName either way, titled
// "产品名称" by product and "客户组" by group. Its footer counts the rows and the other three sum theirs.
// The last column reads the field 导游折扣 and shows it under the title 商品提成.
std::vector<widgets::GridColumn> historyColumns(HistoryGrouping grouping) {
    using widgets::FooterKind;
    const QString nameTitle = grouping == HistoryGrouping::ByProduct ? QStringLiteral("产品名称")
                                                                     : QStringLiteral("客户组");
    return {{QStringLiteral("TheName"), nameTitle, 260, false, {}, FooterKind::Count},
            {QStringLiteral("销售数量"), {}, 110, false, {}, FooterKind::Sum},
            {QStringLiteral("销售金额"), {}, 140, false, widgets::kAmountFormat, FooterKind::Sum},
            {QStringLiteral("导游折扣"), QStringLiteral("商品提成"), 140, false,
             widgets::kAmountFormat, FooterKind::Sum}};
}

}  // namespace

TfrmRptPosSale::TfrmRptPosSale(data::Database& db, const QString& shopFolder, QWidget* parent)
    : QDialog(parent), db_(db), shopFolder_(shopFolder) {
    setObjectName(QStringLiteral("TfrmRptPosSale"));
    setWindowTitle(QStringLiteral("销售查询"));

    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("date"));
    date_->setCalendarPopup(true);
    // With the Chinese locale, "dddd" in the display format shows the weekday's Chinese name.
    date_->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日 dddd"));
    auto* byProduct = button(this, "byProduct", QStringLiteral("按产品 [F5]"), Qt::Key_F5);
    auto* byGroup = button(this, "byGroup", QStringLiteral("按客户组 [F6]"), Qt::Key_F6);
    connect(byProduct, &QPushButton::clicked, this, [this] { query(HistoryGrouping::ByProduct); });
    connect(byGroup, &QPushButton::clicked, this, [this] { query(HistoryGrouping::ByGroup); });
    // A new date repeats the grouping of the last query, which starts as ByGroup.
    connect(date_, &QDateEdit::dateChanged, this, [this] { query(grouping_); });

    auto* title = new widgets::TitlePanel(QStringLiteral("历史销售额查询＞＞＞"), this);
    auto* choose = new QHBoxLayout;
    choose->addWidget(new QLabel(QStringLiteral("选择日期："), this));
    choose->addWidget(date_);
    choose->addSpacing(16);
    choose->addWidget(byProduct);
    choose->addWidget(byGroup);
    choose->addStretch();

    grid_ = new widgets::DataGrid(this);
    grid_->setObjectName(QStringLiteral("history"));

    auto* close = button(this, "close", QStringLiteral("关闭 [Esc]"), Qt::Key_Escape);
    auto* printButton = button(this, "print", QStringLiteral("打印 [F7]"), Qt::Key_F7);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(printButton, &QPushButton::clicked, this, &TfrmRptPosSale::print);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(title);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(8, 4, 8, 0);
    inner->addLayout(choose);
    inner->addWidget(new QLabel(QStringLiteral("查询结果："), this));
    inner->addWidget(grid_, 1);
    inner->addLayout(buttons);
    layout->addLayout(inner, 1);
    resize(760, 520);

    // The date was set before the dateChanged connection, so this is the only query run at
    // construction.
    query(HistoryGrouping::ByGroup);
}

void TfrmRptPosSale::query(HistoryGrouping grouping) {
    // The grouping is stored before the query runs, so a later date change repeats this grouping
    // even if this query fails.
    grouping_ = grouping;
    widgets::RunShowingErrors(this, QStringLiteral("查询销售额失败"), [this] {
        // The statement runs before the grid is touched. If it fails, the grid keeps its previous
        // columns and rows.
        data::ResultSet rows = PosHistory(db_, grouping_, date_->date());
        // The columns are set before the rows, so the new rows are shown with the new titles and
        // footers.
        grid_->setColumns(historyColumns(grouping_));
        grid_->setRows(std::move(rows));
    });
}

void TfrmRptPosSale::print() {
    // An empty grid prints nothing and shows no message.
    if (grid_->shownRowCount() == 0) return;
    widgets::RunShowingErrors(this, QStringLiteral("打印销售汇总失败"), [this] {
        // The print settings are read again from the shop folder on each print, so changes made
        // elsewhere apply. The rows printed are the rows the grid shows.
        PrintHistorySummary(LoadPrintSettings(shopFolder_), grid_->shownRows(), date_->date());
    });
}

}  // namespace pos::ui
