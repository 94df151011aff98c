// The document view and the delivery note printed from it.
#include "sales/ui/document_view.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "reports/engine/report_faces.h"
#include "widgets/data_grid.h"
#include "widgets/grid_column.h"
#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace sales::ui {

namespace {

// "编号" and "bdss" are hidden but kept, because the grid reads fields from view_.lines by these
// names.
std::vector<widgets::GridColumn> viewColumns() {
    using widgets::FooterKind;
    return {
        {.field = "编号", .hidden = true},
        {.field = "条形码", .width = 100},
        {.field = "商品名称", .width = 200, .footer = FooterKind::Label},
        {.field = "型号", .width = 70},
        {.field = "规格", .width = 70},
        {.field = "描述", .width = 90},
        {.field = "计量单位", .width = 70},
        {.field = "单价", .width = 80, .format = widgets::kCurrencyFormat},
        {.field = "数量", .width = 60, .footer = FooterKind::Sum},
        {.field = "bdss", .hidden = true},
        {.field = "小计金额",
         .width = 100,
         .format = widgets::kCurrencyFormat,
         .footer = FooterKind::Sum},
    };
}

QLineEdit* field(const QString& text, const QString& objectName) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(objectName);
    return edit;
}

}  // namespace

// date_ falls back to today when the view has no valid date. Every text field starts from the view
// and stays editable, so what prints is what the fields hold, not view_ itself.
Txf_mx_frm::Txf_mx_frm(const SalesEnv& env, DocumentView view, QWidget* parent)
    : QDialog(parent),
      env_(env),
      view_(std::move(view)),
      date_(new QDateEdit(view_.date.isValid() ? view_.date : QDate::currentDate())),
      number_(field(view_.number, QStringLiteral("number"))),
      customer_(field(view_.customerName, QStringLiteral("customerName"))),
      staff_(field(view_.staffName, QStringLiteral("staffName"))),
      remark_(field(view_.remark, QStringLiteral("remark"))),
      labourFee_(field(view_.labourFee, QStringLiteral("labourFee"))),
      repairItem_(field(view_.repairItem, QStringLiteral("repairItem"))),
      repairRemark_(field(view_.repairRemark, QStringLiteral("repairRemark"))),
      tabs_(new QTabWidget),
      grid_(new widgets::DataGrid) {
    // An empty caption falls back to DocumentViewCaption. The title panel copies windowTitle(), so
    // the title must be set before the panel is built.
    setWindowTitle(view_.caption.isEmpty() ? DocumentViewCaption : view_.caption);
    date_->setObjectName(QStringLiteral("date"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    grid_->setObjectName(QStringLiteral("lines"));
    grid_->setColumns(viewColumns());
    grid_->setRows(view_.lines);
    grid_->setFooterVisible(true);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("日期：")));
    head->addWidget(date_);
    head->addWidget(new QLabel(QStringLiteral("流水号：")));
    head->addWidget(number_, 1);
    head->addWidget(new QLabel(QStringLiteral("客户名称：")));
    head->addWidget(customer_, 2);

    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办职员：")), 0, 0);
    foot->addWidget(staff_, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("备注：")), 1, 0);
    foot->addWidget(remark_, 1, 1);
    auto* partsTab = new QWidget;
    auto* parts = new QVBoxLayout(partsTab);
    parts->addWidget(grid_, 1);
    parts->addLayout(foot);

    auto* repairTab = new QWidget;
    auto* repair = new QGridLayout(repairTab);
    repair->addWidget(new QLabel(QStringLiteral("维修工时费：")), 0, 0);
    repair->addWidget(labourFee_, 0, 1);
    repair->addWidget(new QLabel(QStringLiteral("维修项目：")), 1, 0);
    repair->addWidget(repairItem_, 1, 1);
    repair->addWidget(new QLabel(QStringLiteral("维修备注：")), 2, 0);
    repair->addWidget(repairRemark_, 2, 1);
    repair->setRowStretch(3, 1);
    tabs_->addTab(partsTab, QStringLiteral("维修配件销售"));
    tabs_->addTab(repairTab, QStringLiteral("维修项目及工时费"));
    // With the tab bar hidden, only the first tab is reachable. The repair fields still exist and
    // shown() still reads them.
    tabs_->tabBar()->setVisible(view_.repairTabs);

    auto* printButton = new QPushButton(QStringLiteral("打印"));
    auto* designButton = new QPushButton(QStringLiteral("设计单据样式"));
    auto* closeButton = new QPushButton(QStringLiteral("关闭"));
    for (QPushButton* b : {printButton, designButton, closeButton}) b->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &Txf_mx_frm::print);
    connect(designButton, &QPushButton::clicked, this, &Txf_mx_frm::design);
    // Closing accepts; the view writes nothing back.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(designButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    auto* title = new widgets::TitlePanel(windowTitle());
    layout->addWidget(title);
    layout->addLayout(head);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(900, 560);
}

// Starts from view_, so the lines, caption and repairTabs stay as given. Only the fields the
// dialog lets the user edit are overwritten.
DocumentView Txf_mx_frm::shown() const {
    DocumentView v = view_;
    v.date = date_->date();
    v.number = number_->text();
    v.customerName = customer_->text();
    v.staffName = staff_->text();
    v.remark = remark_->text();
    v.labourFee = labourFee_->text();
    v.repairItem = repairItem_->text();
    v.repairRemark = repairRemark_->text();
    return v;
}

// The note is built from the edited fields, so a changed date or remark appears on the printout.
DeliveryNote Txf_mx_frm::note() const {
    return MakeDeliveryNote(shown(), env_.session);
}

QString Txf_mx_frm::templatePath() const {
    return env_.home + u'/' + DeliveryNoteTemplate;
}

// The template is loaded first; every note variable and then the lines are set on the loaded
// template.
void Txf_mx_frm::fill(reports::FReport& report) const {
    const DeliveryNote n = note();
    report.Load(templatePath());
    for (const ReportValue& v : n.variables) report.SetVariable(v.name, v.value);
    report.setData(n.lines);
}

// The report is filled and previewed; an error thrown while filling is shown and the preview does
// not open.
void Txf_mx_frm::print() {
    widgets::RunShowingErrors(this, [&] {
        reports::FReport report(this);
        fill(report);
        report.ShowReport();
    });
}

// Returns false when the export fails, with the report's error text shown. It also returns false
// when RunShowingErrors catches an error, since ok then stays false.
bool Txf_mx_frm::printToPdf(const QString& path) {
    bool ok = false;
    widgets::RunShowingErrors(this, [&] {
        reports::FReport report(this);
        fill(report);
        ok = report.report().exportPdf(path);
        if (!ok) widgets::ShowError(this, report.errorText());
    });
    return ok;
}

// The designer edits the template as the file holds it, and previews it with this document's
// note, so that the shop owner sees the layout with real values and lines.
void Txf_mx_frm::design() {
    widgets::RunShowingErrors(this, [&] {
        reports::FReport report(this);
        fill(report);
        report.DesignReport();
    });
}

}  // namespace sales::ui
