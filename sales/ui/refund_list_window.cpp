// The refund list: sky blue rows with the amount in red, the period, the delete and the print.
#include "sales/ui/refund_list_window.h"

#include <QAction>
#include <QDateEdit>

#include "reports/engine/report_faces.h"
#include "sales/ui/funds_parts.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace sales::ui {

Ttuixianjin_m_frm::Ttuixianjin_m_frm(const SalesEnv& env, const QString& customerCode,
                                     QWidget* parent)
    : ListScreen(RefundListCaption, RefundListCaption, parent),
      env_(env),
      customerCode_(customerCode),
      grid_(new widgets::DataGrid) {
    using widgets::FooterKind;
    // The voucher column carries the footer's label, and the refund amount column carries the
    // footer's sum, drawn in red in currency format.
    grid_->setColumns({
        {.field = "退现金凭证号", .width = 150, .footer = FooterKind::Label},
        {.field = "客户名称", .width = 160},
        {.field = "发生日期", .width = 100},
        {.field = "退现金金额",
         .width = 120,
         .format = widgets::kCurrencyFormat,
         .footer = FooterKind::Sum,
         .textColour = Qt::red},
        {.field = "经办职员", .width = 90},
        {.field = "摘要", .width = 300},
    });
    grid_->setFooterVisible(true);
    // The row style ignores both the rows and the row index, so every row gets the same sky-blue
    // background.
    grid_->setRowStyle([](const data::ResultSet&, int) {
        return widgets::ResultSetModel::RowStyle{.background = SkyBlue};
    });
    setCentralWidget(grid_);

    enableDateRange();
    connect(this, &ListScreen::rangeQueryRequested, this, [this] {
        load({.period = true,
              .from = fromEdit()->date(),
              .to = toEdit()->date(),
              .customerCode = customerCode_});
    });
    connect(this, &ListScreen::allRequested, this, [this] { load({}); });
    delete_ = addToolButton(QStringLiteral("删除"));
    print_ = addToolButton(QStringLiteral("打印"));
    addCloseButton();
    connect(delete_, &QAction::triggered, this, &Ttuixianjin_m_frm::deleteCurrent);
    connect(print_, &QAction::triggered, this, &Ttuixianjin_m_frm::print);
    // The first load is by customer only, with no period.
    load({.customerCode = customerCode_});
}

void Ttuixianjin_m_frm::load(const RefundFilter& filter) {
    // The filter is stored before the query, so fillReport prints this filter's period even when
    // the load fails.
    filter_ = filter;
    widgets::RunShowingErrors(this, [&] { grid_->setRows(LoadRefundList(env_.db, filter_)); });
}

void Ttuixianjin_m_frm::deleteCurrent() {
    const int row = grid_->currentRow();
    // Covers both an empty grid and a grid with no current row.
    if (grid_->shownRowCount() == 0 || row < 0) {
        widgets::ShowMessage(this, NothingToDeleteHereText);
        return;
    }
    // The voucher is read from the grid's rows() at the current row index.
    const QString voucher = grid_->rows().text(row, u"退现金凭证号");
    FundsResult deleted;
    // If DeleteRefund throws, the error is shown under its caption and nothing else happens.
    if (!widgets::RunShowingErrors(this, QStringLiteral("删除退现金明细失败"),
                                   [&] { deleted = DeleteRefund(env_.db, voucher); }))
        return;
    if (deleted.ok) {
        changed_ = true;
        // After a successful delete, the list reloads by customer only, which drops any period or
        // "全部" filter that was in use.
        load({.customerCode = customerCode_});
    }
    // The result message is shown whether or not the delete succeeded.
    widgets::ShowMessage(this, deleted.message);
}

void Ttuixianjin_m_frm::fillReport(reports::RReport& report) const {
    // The template path is the shop folder, a slash and the template name. The header texts carry
    // the company name and, when the filter has a period, its from and to dates.
    FillReport(
        report, env_.home + u'/' + RefundListTemplate, RefundListCaption,
        FundsListPrintTexts(env_.session.CompanyName, filter_.period, filter_.from, filter_.to));
    // The report prints the rows as the grid currently shows them.
    report.setData(grid_->shownRows());
}

void Ttuixianjin_m_frm::print() {
    PreviewReport(this, [this](reports::RReport& report) { fillReport(report); });
}

}  // namespace sales::ui
