// The customer statement: the customer box, the statement rebuilt for each customer chosen, and
// its printout.
#include "sales/ui/customer_statement_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "reports/engine/report_faces.h"
#include "sales/ui/funds_parts.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace sales::ui {

TForm1::TForm1(const SalesEnv& env, const QString& customerCode, QWidget* parent)
    : ListScreen(StatementCaption, StatementCaption, parent),
      env_(env),
      customers_(new QComboBox),
      grid_(new widgets::DataGrid) {
    customers_->setObjectName(QStringLiteral("customers"));
    customers_->setMinimumWidth(240);
    using widgets::FooterKind;
    // OpDate, YiFu and shishou are the column names of LoadCustomerStatement's rows; the footer
    // sums the amounts due and paid.
    grid_->setColumns({
        {.field = "OpDate", .title = "日期", .width = 120, .footer = FooterKind::Label},
        {.field = "YiFu",
         .title = "应付",
         .width = 140,
         .format = widgets::kAmountFormat,
         .footer = FooterKind::Sum},
        {.field = "shishou",
         .title = "实付",
         .width = 140,
         .format = widgets::kAmountFormat,
         .footer = FooterKind::Sum},
    });
    grid_->setFooterVisible(true);
    auto* body = new QWidget;
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("客户名称：")));
    choice->addWidget(customers_);
    choice->addStretch();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choice);
    layout->addWidget(grid_, 1);
    setCentralWidget(body);
    print_ = addToolButton(QStringLiteral("打印"));
    addCloseButton();
    connect(print_, &QAction::triggered, this, &TForm1::print);

    // Each item shows the customer's name and keeps the code as item data, so customerCode() and
    // findData work on codes.
    widgets::RunShowingErrors(this, [&] {
        const data::ResultSet rows = StatementCustomers(env_.db);
        for (int r = 0; r < rows.rowCount(); ++r)
            customers_->addItem(rows.text(r, u"客户名称"), rows.text(r, u"编号"));
    });
    // The given code picks its customer. An unknown or empty code falls back to the first
    // customer, and an empty box stays at -1.
    const int given = customers_->findData(customerCode);
    customers_->setCurrentIndex(given >= 0 ? given : (customers_->count() > 0 ? 0 : -1));
    // The signal is connected only after the index is set, so filling and selecting load nothing;
    // showStatement() then loads once.
    connect(customers_, &QComboBox::currentIndexChanged, this, &TForm1::showStatement);
    showStatement();
}

QString TForm1::customerCode() const {
    return customers_->currentData().toString();
}

// With no customer selected, nothing is loaded and the grid keeps its rows.
void TForm1::showStatement() {
    if (customers_->currentIndex() < 0) return;
    widgets::RunShowingErrors(
        this, [&] { grid_->setRows(LoadCustomerStatement(env_.db, customerCode())); });
}

void TForm1::fillReport(reports::RReport& report) const {
    FillReport(report, env_.home + u'/' + StatementTemplate, StatementCaption,
               StatementPrintTexts(customers_->currentText()));
    report.setData(grid_->shownRows());
}

// Printing needs a selected customer; the report is titled with the shown name.
void TForm1::print() {
    if (customers_->currentIndex() < 0) {
        widgets::ShowMessage(this, basedata::NoDataText);
        return;
    }
    PreviewReport(this, [this](reports::RReport& report) { fillReport(report); });
}

}  // namespace sales::ui
