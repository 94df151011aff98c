// The drill-down windows: header, lines, status line, printing and export.
#include "reports/ui/drill_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "purchase/purchase_lists.h"
#include "reports/engine/report_faces.h"
#include "reports/ui/stats_print.h"
#include "widgets/data_grid.h"
#include "widgets/grid_export.h"
#include "widgets/list_screen.h"
#include "widgets/messages.h"

namespace reports::ui {

namespace {

using widgets::FooterKind;
using widgets::GridColumn;

// Product sales show date, quantity and amount, and staff sales add product and price. The
// remaining drills show date, product, quantity, price and amount, with the returns' quantity and
// amount red when negative.
std::vector<GridColumn> columnsOf(Drill drill) {
    switch (drill) {
        case Drill::ProductSales:
            return {{.field = "销售日期", .width = 140, .footer = FooterKind::Label},
                    {.field = "销售数量", .width = 110, .footer = FooterKind::Sum},
                    {.field = "销售金额",
                     .width = 130,
                     .format = widgets::kAmountFormat,
                     .footer = FooterKind::Sum}};
        case Drill::StaffSales:
            return {{.field = "销售日期", .width = 120, .footer = FooterKind::Label},
                    {.field = "产品名称", .width = 200},
                    {.field = "销售数量", .width = 100, .footer = FooterKind::Sum},
                    {.field = "单价", .width = 100, .format = widgets::kAmountFormat},
                    {.field = "金额",
                     .width = 120,
                     .format = widgets::kAmountFormat,
                     .footer = FooterKind::Sum}};
        default: {
            const bool back = drill == Drill::CustomerReturns;
            return {{.field = "日期", .width = 120, .footer = FooterKind::Label},
                    {.field = "产品名称", .width = 200},
                    {.field = "数量", .width = 100, .footer = FooterKind::Sum, .redNegative = back},
                    {.field = "单价", .width = 100, .format = widgets::kAmountFormat},
                    {.field = "金额",
                     .width = 120,
                     .format = widgets::kAmountFormat,
                     .footer = FooterKind::Sum,
                     .redNegative = back}};
        }
    }
}

}  // namespace

// The style function looks the column up for each row. A missing column or a non-negative value
// keeps the default style, while a negative integer gives the whole row a fixed background colour.
void PaintReturnRows(widgets::DataGrid* grid, const QString& column) {
    grid->setRowStyle([column](const data::ResultSet& rows, int row) {
        widgets::ResultSetModel::RowStyle style;
        const int c = rows.columnIndex(column);
        if (c >= 0 && rows.integer(row, c) < 0) style.background = QColor(0x87, 0xce, 0xeb);
        return style;
    });
}

// Builds the layout and then loads straight away. The code is not kept; only the name and range
// are stored, for printing later.
DrillWindow::DrillWindow(const StatsEnv& env, Drill drill, const QString& code, const QString& name,
                         const widgets::DateRange& range, QWidget* parent)
    : QDialog(parent),
      env_(env),
      drill_(drill),
      name_(name),
      range_(range),
      header_(new QLabel),
      grid_(new widgets::DataGrid),
      status_(new QStatusBar) {
    // The caption comes from DrillTexts; ShowDrill may replace it afterwards.
    setWindowTitle(DrillTexts(drill).caption);
    header_->setObjectName(QStringLiteral("header"));
    grid_->setColumns(columnsOf(drill));
    // Only the returns drill colours rows, using its 数量 column.
    if (drill == Drill::CustomerReturns) PaintReturnRows(grid_, QStringLiteral("数量"));

    auto* print = new QPushButton(QStringLiteral("打印"));
    auto* exportButton = new QPushButton(QStringLiteral("导出(&E)"));
    auto* close = new QPushButton(QStringLiteral("退出"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(header_, 1);
    for (QPushButton* b : {print, exportButton, close}) {
        // So that Enter in the dialog does not press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    // Sized like the list screens, from the screen's available area.
    setGeometry(widgets::ListScreen::listGeometry(screen()->availableGeometry()));

    connect(print, &QPushButton::clicked, this, &DrillWindow::print);
    connect(exportButton, &QPushButton::clicked, this, &DrillWindow::exportRows);
    // 退出 rejects, so exec returns without accepting.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &widgets::DataGrid::currentRowChanged, this, &DrillWindow::showRowStatus);

    // A failed load shows the error and leaves the header and grid empty.
    widgets::RunShowingErrors(this, [&] {
        const data::ResultSet rows = LoadDrill(env_.db, drill, code, PeriodOf(range));
        QString head = QStringLiteral("编号：%1    ").arg(code);
        // Only product sales with rows reads details from the first row: "编号：code", then name,
        // model, size and description on their own lines, then the barcode. With no rows, the
        // passed name stands in.
        if (drill == Drill::ProductSales && !rows.isEmpty()) {
            // Name, model, size and description on separate lines, and the barcode.
            head += QStringList{rows.text(0, u"mingcheng"), rows.text(0, u"xinghao"),
                                rows.text(0, u"guige"), rows.text(0, u"miaoshu")}
                        .join(u'\n') +
                    QStringLiteral("\n条形码：") + rows.text(0, u"tiaoxingma");
        } else if (drill == Drill::ProductSales) {
            head += name;
        } else {
            // The staff and customer drills label the passed name.
            head += (drill == Drill::StaffSales ? QStringLiteral("职员姓名：")
                                                : QStringLiteral("客户名称：")) +
                    name;
        }
        header_->setText(head);
        grid_->setRows(rows);
    });
}

QString DrillWindow::headerText() const {
    return header_->text();
}

QString DrillWindow::statusText() const {
    return status_->currentMessage();
}

void DrillWindow::showRowStatus(int row) {
    // With no current row, the status line keeps its last text.
    if (row < 0) return;
    const data::ResultSet& rows = grid_->rows();
    widgets::RunShowingErrors(this, [&] {
        // The product's status for the row's code, then the document serial and the note, joined
        // with no separator.
        status_->showMessage(purchase::ProductStatusText(env_.db, rows.text(row, u"bianhao")) +
                             QStringLiteral("单据流水号：") + rows.text(row, u"luishuihao") +
                             rows.text(row, u"beizhu"));
    });
}

void DrillWindow::fillReport(RReport& report) const {
    // The customer's detail prints the customer's name where the others print the company.
    const std::optional<QString> heading =
        drill_ == Drill::CustomerSales ? std::optional<QString>(name_) : std::nullopt;
    // Prints the grid's shown rows over the range the window was opened with.
    FillStatsReport(report, env_, DrillTexts(drill_), range_, grid_->shownRows(), heading);
}

void DrillWindow::print() {
    RReport report(this);
    fillReport(report);
    report.ShowReport();
}

void DrillWindow::exportRows() {
    // The export is titled with the drill's report title.
    widgets::ExportGrid(*grid_, DrillTexts(drill_).reportTitle);
}

void ShowDrill(const StatsEnv& env, Drill drill, const QString& code, const QString& name,
               const widgets::DateRange& range, QWidget* parent, const QString& caption) {
    // Modal: the window lives on the stack and exec blocks until it closes.
    DrillWindow window(env, drill, code, name, range, parent);
    // An empty caption keeps the one from DrillTexts.
    if (!caption.isEmpty()) window.setWindowTitle(caption);
    window.exec();
}

}  // namespace reports::ui
