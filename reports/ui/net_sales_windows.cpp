// The net sales screens.
#include "reports/ui/net_sales_windows.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "reports/ui/category_panel.h"
#include "reports/ui/drill_window.h"
#include "widgets/data_grid.h"
#include "widgets/heading_band.h"
#include "widgets/messages.h"

namespace reports::ui {

namespace {

using widgets::FooterKind;
using widgets::GridColumn;

// Both net screens append these three quantities: net sold, sold, and returned, with negative
// returns shown in red.
std::vector<GridColumn> netColumns() {
    return {{.field = "实际销售数量", .width = 110, .footer = FooterKind::Sum},
            {.field = "销售数量", .width = 100, .footer = FooterKind::Sum},
            {.field = "退货数量", .width = 100, .footer = FooterKind::Sum, .redNegative = true}};
}

// Builds the ranking setup from the texts' caption and chart title, the given name column, and
// 实际销售数量 as the quantity being ranked.
widgets::RankingScreen::Setup setupOf(const ListTexts& texts, const QString& label) {
    return {texts.caption, texts.chartTitle, label, QStringLiteral("实际销售数量")};
}

}  // namespace

// The loader captures a pointer to the database rather than env, so it relies on the database
// outliving the screen. The category panel filters the grid on the PBianHao column.
Tchanpin_shiji_xiaos_frm::Tchanpin_shiji_xiaos_frm(const StatsEnv& env, QWidget* parent)
    : StatsRankingScreen(
          env, ProductNetSalesTexts(), setupOf(ProductNetSalesTexts(), QStringLiteral("产品名称")),
          nullptr,
          [db = &env.db](const OptionalPeriod& p, bool top10) {
              return LoadProductNetSales(*db, p, top10);
          },
          parent),
      tree_(new CategoryPanel(env.db, grid(), QStringLiteral("PBianHao"))) {
    setLeftPanel(tree_);
    std::vector<GridColumn> columns = {
        {.field = "编号", .width = 100},
        {.field = "产品名称", .width = 200, .footer = FooterKind::Label},
        {.field = "条形码", .width = 130},
        {.field = "型号", .width = 90},
        {.field = "规格", .width = 90},
        {.field = "描述", .width = 120}};
    // netColumns() returns a temporary vector, and this loop copies each of its columns onto the
    // end.
    for (GridColumn& c : netColumns()) columns.push_back(c);
    grid()->setColumns(columns);
    // The 数量 band spans columns 6 to 8, which are the three net quantities after the six product
    // columns numbered 0 to 5.
    widgets::AddHeadingBand(grid(), {{QStringLiteral("数量"), 6, 8}});
    // The detail command opens the product's sales drill-down for the row's 编号 and 产品名称. It passes
    // the screen's date range, and those dates count only when the range was applied.
    setDetail(QStringLiteral("查看销售明细"), [this](int row) {
        const data::ResultSet& rows = grid()->rows();
        ShowDrill(env_, Drill::ProductSales, rows.text(row, u"编号"), rows.text(row, u"产品名称"),
                  dateRange(), this);
    });
    reload();
}

// The category filter is reapplied after every load, so fresh rows, the top 10 included, are
// narrowed to the chosen category again.
void Tchanpin_shiji_xiaos_frm::rowsShown() {
    tree_->applyFilter();
}

// The funds dates both start at today and are separate from the ranking's date range.
Txf_shiji_frm::Txf_shiji_frm(const StatsEnv& env, QWidget* parent)
    : StatsRankingScreen(
          env, CustomerNetSalesTexts(),
          setupOf(CustomerNetSalesTexts(), QStringLiteral("客户名称")), nullptr,
          [db = &env.db](const OptionalPeriod& p, bool top10) {
              return LoadCustomerNetSales(*db, p, top10);
          },
          parent),
      fundsFrom_(new QDateEdit(QDate::currentDate())),
      fundsTo_(new QDateEdit(QDate::currentDate())) {
    std::vector<GridColumn> columns = {
        {.field = "客户名称", .width = 240, .footer = FooterKind::Label}};
    for (GridColumn& c : netColumns()) columns.push_back(c);
    grid()->setColumns(columns);

    // The funds panel: its own dates, the button and the five figures.
    auto* panel = new QGroupBox(QStringLiteral("当前资金状况"));
    panel->setObjectName(QStringLiteral("fundsPanel"));
    auto* form = new QFormLayout(panel);
    for (QDateEdit* edit : {fundsFrom_, fundsTo_}) {
        edit->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
        edit->setCalendarPopup(true);
    }
    fundsFrom_->setObjectName(QStringLiteral("fundsFrom"));
    fundsTo_->setObjectName(QStringLiteral("fundsTo"));
    form->addRow(QStringLiteral("从："), fundsFrom_);
    form->addRow(QStringLiteral("到"), fundsTo_);
    auto* button = new QPushButton(QStringLiteral("当前资金状况"));
    button->setObjectName(QStringLiteral("fundsButton"));
    button->setAutoDefault(false);
    form->addRow(button);
    // The five labels go into figures_ in this order. showFunds and fundsTexts depend on index 4
    // being 退货金额.
    for (const char* caption :
         {"应收金额：", "实收金额：", "客户欠款：", "客户结余：", "退货金额："}) {
        auto* figure = new QLabel(QStringLiteral("000"));
        figures_ << figure;
        form->addRow(QString::fromUtf8(caption), figure);
    }
    setLeftPanel(panel);
    connect(button, &QPushButton::clicked, this, &Txf_shiji_frm::showFunds);
    reload();
}

// Uses only the panel's own two dates. Indexes 0 to 3 are refreshed on every successful load. If
// the load throws, every label keeps its old text.
void Txf_shiji_frm::showFunds() {
    widgets::RunShowingErrors(this, [&] {
        const FundsFigures f =
            LoadFundsFigures(env_.db, Period{fundsFrom_->date(), fundsTo_->date()});
        const data::Money values[] = {f.receivable, f.received, f.debt, f.balance};
        for (int i = 0; i < 4; ++i) figures_[i]->setText(FundsFigureText(values[i]));
        // A period without returns leaves the last returned amount as it was.
        if (f.returned) figures_[4]->setText(FundsFigureText(*f.returned));
    });
}

// Returns the labels' texts as displayed, so it gives the placeholder 000 for any figure not yet
// loaded.
QStringList Txf_shiji_frm::fundsTexts() const {
    QStringList texts;
    for (const QLabel* l : figures_) texts << l->text();
    return texts;
}

}  // namespace reports::ui
