// The shelf-life report.
#include "purchase/ui/shelf_life_window.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "purchase/stock_views.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace purchase::ui {

namespace {

// Both range ends share this set-up: a calendar popup and an ISO-style display.
QDateEdit* dateEdit(const QDate& date) {
    auto* edit = new QDateEdit(date);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

QGroupBox* panel(const QString& title, QWidget* content) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

}  // namespace

TfrmGoodsOverDueRpt::TfrmGoodsOverDueRpt(const PurchaseEnv& env, QWidget* parent)
    : QDialog(parent),
      env_(env),
      from_(dateEdit(QDate::currentDate())),
      to_(dateEdit(QDate::currentDate().addDays(7))),
      run_(new QPushButton(QStringLiteral("执行"))),
      results_(new widgets::DataGrid),
      detail_(new widgets::DataGrid) {
    setWindowTitle(ShelfLifeCaption);
    results_->setObjectName(QStringLiteral("results"));
    detail_->setObjectName(QStringLiteral("detail"));
    auto* close = new QPushButton(QStringLiteral("关闭"));
    // Neither button is auto-default, so Enter in a date box presses neither 执行 nor 关闭.
    for (QPushButton* b : {run_, close}) b->setAutoDefault(false);

    auto* query = new QGroupBox(QStringLiteral("过期货品查询>>>"));
    auto* row = new QHBoxLayout(query);
    row->addWidget(new QLabel(QStringLiteral("查找在")));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("和")));
    row->addWidget(to_);
    row->addWidget(new QLabel(QStringLiteral("时间段内到保质期的进货单")));
    row->addStretch();
    row->addWidget(run_);
    row->addWidget(close);

    // The result columns have no titles, so the field names are the headers. The detail columns
    // map stored field names to titles, with a product count and a quantity sum in the footer.
    results_->setColumns({
        {.field = "产品", .width = 220},
        {.field = "当前库存", .width = 90},
        {.field = "进货数量", .width = 90},
        {.field = "进货日期", .width = 110},
        {.field = "到期时间", .width = 110},
    });
    detail_->setColumns({
        {.field = "mingcheng", .title = "产品", .width = 220, .footer = widgets::FooterKind::Count},
        {.field = "Num", .title = "进退货数量", .width = 100, .footer = widgets::FooterKind::Sum},
        {.field = "riqi", .title = "进货日期", .width = 110},
        {.field = "OverDueDate", .title = "到期日期", .width = 110},
    });
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(panel(QStringLiteral("查询结果:"), results_));
    splitter->addWidget(panel(QStringLiteral("此后的进货单据"), detail_));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(query);
    layout->addWidget(splitter, 1);
    resize(820, 620);

    // The connections are made before the first runQuery, so its row change already reaches
    // showDetail.
    connect(run_, &QPushButton::clicked, this, &TfrmGoodsOverDueRpt::runQuery);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(results_, &widgets::DataGrid::currentRowChanged, this,
            &TfrmGoodsOverDueRpt::showDetail);
    // The query runs once on opening, using the default range of today to seven days ahead.
    runQuery();
}

void TfrmGoodsOverDueRpt::runQuery() {
    widgets::RunShowingErrors(this, [&] {
        results_->setRows(LoadShelfLife(env_.db, from_->date(), to_->date()));
        // A row is picked only when the result has rows. With none, currentRow() is read as it
        // stands.
        if (results_->shownRowCount() > 0) results_->setCurrentRow(0);
        // showDetail is called directly as well, so an empty result or an unchanged row still
        // reloads the detail. The detail can therefore load twice in one run.
        showDetail(results_->currentRow());
    });
}

void TfrmGoodsOverDueRpt::showDetail(int row) {
    widgets::RunShowingErrors(this, [&] {
        if (row < 0) {
            // With no purchase picked, the detail is still reloaded, using an empty code and a
            // far-off date, so the previous purchase's rows are replaced.
            detail_->setRows(LoadShelfLifeDetail(env_.db, QString(), QDate(9999, 12, 31)));
            return;
        }
        // The row index is used directly on the grid's result set to read the key columns.
        const data::ResultSet& rows = results_->rows();
        detail_->setRows(
            LoadShelfLifeDetail(env_.db, rows.text(row, u"bianhao"), rows.date(row, u"进货日期")));
    });
}

}  // namespace purchase::ui
