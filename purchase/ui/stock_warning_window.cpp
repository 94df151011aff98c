// The two stock warnings.
#include "purchase/ui/stock_warning_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "data/sql_text.h"
#include "purchase/stock_views.h"
#include "reports/engine/report_faces.h"
#include "widgets/data_grid.h"
#include "widgets/list_screen.h"
#include "widgets/messages.h"

namespace purchase::ui {

// `upper` chooses the caption, the names of the last two columns, the statement used and, in
// print(), the template and title. The rows are loaded only here, once, when the dialog is built.
StockWarningWindow::StockWarningWindow(const PurchaseEnv& env, bool upper, QWidget* parent)
    : QDialog(parent), env_(env), upper_(upper), grid_(new widgets::DataGrid) {
    setWindowTitle(upper ? UpperWarningCaption : LowerWarningCaption);
    // The limit and difference columns take different field names in each mode, for example "超出数量"
    // for the upper warning and "不足数量" for the lower one.
    const QString limit = upper ? QStringLiteral("上限预警数量") : QStringLiteral("下限预警数量");
    const QString beyond = upper ? QStringLiteral("超出数量") : QStringLiteral("不足数量");
    grid_->setColumns({
        {.field = "编号", .width = 100, .footer = widgets::FooterKind::Label},
        {.field = "产品名称", .width = 200, .footer = widgets::FooterKind::Count},
        {.field = "条形码", .width = 130},
        {.field = "型号", .width = 100},
        {.field = "规格", .width = 100},
        {.field = "描述", .width = 140},
        {.field = "当前库存数量", .width = 110},
        {.field = limit, .width = 110},
        {.field = beyond, .width = 90},
    });
    auto* back = new QPushButton(QStringLiteral("返回"));
    auto* print = new QPushButton(QStringLiteral("打印"));
    // autoDefault is off on both buttons, so neither becomes the dialog's Enter-key default.
    for (QPushButton* b : {back, print}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    // "返回" closes the dialog as rejected.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &StockWarningWindow::print);
    // The geometry is set only when a primary screen exists. It uses the list screens' geometry
    // helper, so this dialog matches their size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(widgets::ListScreen::listGeometry(screen->availableGeometry()));
    widgets::RunShowingErrors(this, [&] {
        grid_->setRows(upper ? LoadUpperWarning(env_.db) : LoadLowerWarning(env_.db));
    });
}

// The mode's title is used both as the report's name and as the text of Memo13. Memo16 and Memo17
// get the company and the date, as in the stock list report, and the data are the rows the grid
// shows.
void StockWarningWindow::print() {
    const QString title = upper_ ? UpperWarningTitle : LowerWarningTitle;
    reports::RReport report(this);
    report.Load(env_.home + u'/' + (upper_ ? UpperWarningTemplate : LowerWarningTemplate));
    report.setName(title);
    report.FindObject(QStringLiteral("Memo16"))->setText(env_.companyName);
    report.FindObject(QStringLiteral("Memo13"))->setText(title);
    report.FindObject(QStringLiteral("Memo17"))
        ->setText(QStringLiteral("打印日期：") + data::TodayCN());
    report.setData(grid_->shownRows());
    report.ShowReport();
}

}  // namespace purchase::ui
