// The sales document: header, lines (already in the database and out of stock), the repair tab,
// and the ways out: settlement, or cancelling with the stock given back.
#include "sales/ui/sales_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "sales/sales_list.h"
#include "sales/settlement.h"
#include "sales/ui/document_view.h"
#include "sales/ui/line_dialog.h"
#include "sales/ui/settlement_dialogs.h"
#include "widgets/entry_helpers.h"
#include "widgets/line_model.h"
#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace sales::ui {

namespace {

// These names must match the column names built in lineColumns. The model looks columns up by
// these names, for the footer sums and for the hidden code column.
const QString CodeColumn = QStringLiteral("编号");
const QString QuantityColumn = QStringLiteral("数量");
const QString AmountColumn = QStringLiteral("小计金额");

std::vector<widgets::LineColumn> lineColumns() {
    using widgets::LineKind;
    std::vector<widgets::LineColumn> columns;
    for (const char* name : {"编号", "条形码", "商品名称", "型号", "规格", "描述", "计量单位"})
        columns.push_back(
            {.name = QString::fromUtf8(name), .title = QString::fromUtf8(name), .width = 10});
    columns[2].width = 22;
    columns.push_back({.name = QStringLiteral("单价"),
                       .title = QStringLiteral("单价"),
                       .kind = LineKind::Money,
                       .format = widgets::kCurrencyFormat,
                       .width = 10});
    columns.push_back({.name = QuantityColumn,
                       .title = QuantityColumn,
                       .kind = LineKind::Integer,
                       .footer = widgets::FooterKind::Sum,
                       .width = 8});
    columns.push_back({.name = AmountColumn,
                       .title = AmountColumn,
                       .kind = LineKind::Money,
                       .format = widgets::kCurrencyFormat,
                       .footer = widgets::FooterKind::Sum,
                       .width = 12});
    return columns;
}

// The repair item list: the items used before, read when the list opens.
class RepairItemBox : public QComboBox {
  public:
    explicit RepairItemBox(data::Database& db) : db_(db) { setEditable(true); }
    // The list is rebuilt from the database each time it opens. Clearing the list also wipes the
    // edit text, so the typed text is saved first and put back afterwards.
    void showPopup() override {
        const QString typed = currentText();
        widgets::RunShowingErrors(this, [&] {
            clear();
            addItems(RepairItems(db_));
        });
        setEditText(typed);
        QComboBox::showPopup();
    }

  private:
    data::Database& db_;
};

QLineEdit* readOnly(const QString& objectName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    return edit;
}

QPushButton* plainButton(const QString& text, const QString& objectName) {
    auto* b = new QPushButton(text);
    b->setObjectName(objectName);
    // QDialog makes its push buttons auto-default. Turning that off stops Enter in a field from
    // clicking 查找, 确定 or 取消.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without a close button. Together
// with closeEvent and reject, this leaves 确定 and 取消 as the only ways out.
Tsf_frm::Tsf_frm(const SalesEnv& env, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      env_(env),
      title_(new widgets::TitlePanel),
      customerName_(readOnly(QStringLiteral("customerName"))),
      date_(new QDateEdit(QDate::currentDate())),
      number_(readOnly(QStringLiteral("number"))),
      tabs_(new QTabWidget),
      lines_(new widgets::LineModel(lineColumns(), this)),
      table_(new QTableView),
      footer_(new QLabel),
      staffName_(readOnly(QStringLiteral("staffName"))),
      remark_(new QLineEdit),
      labourFee_(new QLineEdit(QStringLiteral("0"))),
      repairItem_(new RepairItemBox(env.db)),
      repairRemark_(new QLineEdit) {
    // The session's document mode decides the captions, whether the tab bar is shown, and the
    // repair flag that header() reports.
    const bool repair = env_.session.DocumentMode == RepairMode;
    setWindowTitle(DocumentCaption(repair));
    title_->setTitle(DocumentTitle(repair));
    date_->setObjectName(QStringLiteral("date"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    remark_->setObjectName(QStringLiteral("remark"));
    labourFee_->setObjectName(QStringLiteral("labourFee"));
    widgets::AcceptMoneyOnly(labourFee_);
    repairItem_->setObjectName(QStringLiteral("repairItem"));
    repairRemark_->setObjectName(QStringLiteral("repairRemark"));
    table_->setObjectName(QStringLiteral("lines"));
    footer_->setObjectName(QStringLiteral("footer"));

    auto* findCustomer = plainButton(QStringLiteral("查找"), QStringLiteral("findCustomer"));
    auto* findStaff = plainButton(QStringLiteral("查找"), QStringLiteral("findStaff"));
    connect(findCustomer, &QPushButton::clicked, this, &Tsf_frm::chooseCustomer);
    connect(findStaff, &QPushButton::clicked, this, &Tsf_frm::chooseStaff);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("客户名称：")));
    head->addWidget(customerName_, 2);
    head->addWidget(findCustomer);
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("日期：")));
    head->addWidget(date_);
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("流水号：")));
    head->addWidget(number_, 1);

    table_->setModel(lines_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < lines_->columnCount(); ++c)
        table_->setColumnWidth(c,
                               lines_->columns()[c].width * fontMetrics().horizontalAdvance(u'0'));
    // The code column stays in the model, because deleteLine reads a line's code from it; it is
    // only hidden from view.
    table_->setColumnHidden(lines_->column(CodeColumn), true);

    add_ = new QAction(QStringLiteral("添加消费名目"), this);
    delete_ = new QAction(QStringLiteral("删除消费名目"), this);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    table_->addActions({add_, separator, delete_});
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(add_, &QAction::triggered, this, &Tsf_frm::chooseProducts);
    connect(delete_, &QAction::triggered, this, &Tsf_frm::deleteLine);

    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办职员：")), 0, 0);
    foot->addWidget(staffName_, 0, 1);
    foot->addWidget(findStaff, 0, 2);
    foot->addWidget(new QLabel(QStringLiteral("备注：")), 1, 0);
    foot->addWidget(remark_, 1, 1, 1, 2);
    auto* hint =
        new QLabel(QStringLiteral("提示：在表格上点击鼠标右键可以“添加商品或服务项目”选定商品。"));
    hint->setObjectName(QStringLiteral("hint"));

    auto* partsTab = new QWidget;
    auto* parts = new QVBoxLayout(partsTab);
    parts->addWidget(table_, 1);
    parts->addWidget(footer_);
    parts->addLayout(foot);
    parts->addWidget(hint);

    auto* repairTab = new QWidget;
    auto* repairForm = new QGridLayout(repairTab);
    repairForm->addWidget(new QLabel(QStringLiteral("维修工时费：")), 0, 0);
    repairForm->addWidget(labourFee_, 0, 1);
    repairForm->addWidget(new QLabel(QStringLiteral("维修项目：")), 1, 0);
    repairForm->addWidget(repairItem_, 1, 1);
    repairForm->addWidget(new QLabel(QStringLiteral("维修备注：")), 2, 0);
    repairForm->addWidget(repairRemark_, 2, 1);
    repairForm->setRowStretch(3, 1);
    repairForm->setColumnStretch(1, 1);

    tabs_->addTab(partsTab, QStringLiteral("维修配件销售"));
    tabs_->addTab(repairTab, QStringLiteral("维修项目及工时费"));
    // Outside repair mode the tab bar is hidden. The repair tab still exists but cannot be
    // reached, so the form stays on the parts tab.
    tabs_->tabBar()->setVisible(repair);
    tabs_->setCurrentIndex(0);

    auto* ok = plainButton(QStringLiteral("确定"), QStringLiteral("ok"));
    auto* cancel = plainButton(QStringLiteral("取消"), QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &Tsf_frm::confirm);
    connect(cancel, &QPushButton::clicked, this, &Tsf_frm::cancelDocument);
    auto* status = new QLabel(QStringLiteral("提示：在表格上点击鼠标右键，选择‘商品或服务项目’。"));
    status->setObjectName(QStringLiteral("status"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status, 1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addLayout(head);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);
    resize(900, 600);

    // The footer line is rebuilt from the model's footer sums each time the lines change.
    connect(lines_, &widgets::LineModel::linesChanged, this, [this] {
        footer_->setText(QStringLiteral("合计：  数量 %1    小计金额 %2")
                             .arg(lines_->footerText(lines_->column(QuantityColumn)),
                                  lines_->footerText(lines_->column(AmountColumn))));
    });
    // If opening the document fails, header_ keeps its default values. The date falls back to
    // today when the header has no valid date.
    widgets::RunShowingErrors(this, [&] { header_ = OpenSalesDocument(env_.db, env_.session); });
    customerName_->setText(header_.customerName);
    staffName_->setText(header_.staffName);
    number_->setText(header_.number);
    date_->setDate(header_.date.isValid() ? header_.date : QDate::currentDate());
    // Runs after the header is read, because the lines are loaded by header_.number.
    reload();
}

// Starts from the stored header, which holds the codes set by the choosers, and overlays what the
// widgets show now. Outside repair mode the labour fee is forced to "0", so a value left on the
// hidden tab never reaches the check or the settlement.
DocumentHeader Tsf_frm::header() const {
    DocumentHeader h = header_;
    h.date = date_->date();
    h.customerName = customerName_->text();
    h.staffName = staffName_->text();
    h.remark = remark_->text();
    h.repair = env_.session.DocumentMode == RepairMode;
    h.labourFeeText = h.repair ? labourFee_->text().trimmed() : QStringLiteral("0");
    h.repairItem = repairItem_->currentText();
    h.repairRemark = repairRemark_->text();
    return h;
}

QString Tsf_frm::footerText() const {
    return footer_->text();
}

// Rebuilds every line from the database for this document number, converting each cell by its
// column kind. It then selects the last row: with 3 lines, row 2 is selected, which is where a
// newly added line shows up.
void Tsf_frm::reload() {
    widgets::RunShowingErrors(this, [&] {
        const data::ResultSet rows = LoadDocumentLines(env_.db, header_.number);
        std::vector<widgets::LineValues> values;
        for (int r = 0; r < rows.rowCount(); ++r) {
            widgets::LineValues line;
            for (const widgets::LineColumn& c : lines_->columns()) {
                switch (c.kind) {
                    case widgets::LineKind::Money:
                        line.push_back(QVariant::fromValue(rows.money(r, c.name)));
                        break;
                    case widgets::LineKind::Integer:
                        line.push_back(rows.integer(r, c.name));
                        break;
                    case widgets::LineKind::Text:
                        line.push_back(rows.text(r, c.name));
                        break;
                }
            }
            values.push_back(std::move(line));
        }
        lines_->setLines(std::move(values));
    });
    if (lines_->rowCount() > 0) table_->selectRow(lines_->rowCount() - 1);
}

void Tsf_frm::chooseCustomer() {
    // If no customer chooser was supplied, the button does nothing.
    if (!env_.chooseCustomer) return;
    env_.chooseCustomer(this,
                        *basedata::MakeChooserCall(basedata::ChooserList::Customers,
                                                   basedata::ChooserOpener::SalesDocument),
                        [this](const basedata::Handover& h) {
                            // Only the name is shown on screen; the code, contact and phone are
                            // kept in header_ and reach the settlement through header().
                            header_.customerCode = h.value(QStringLiteral("编号"));
                            header_.customerContact = h.value(QStringLiteral("其他联系方式"));
                            header_.customerPhone = h.value(QStringLiteral("联系电话"));
                            customerName_->setText(h.value(QStringLiteral("客户名称")));
                        });
}

void Tsf_frm::chooseStaff() {
    if (!env_.chooseStaff) return;
    env_.chooseStaff(this,
                     *basedata::MakeChooserCall(basedata::ChooserList::Staff,
                                                basedata::ChooserOpener::SalesDocument),
                     [this](const basedata::Handover& h) {
                         // The staff code is stored in header_ and only the name is shown.
                         header_.staffCode = h.value(QStringLiteral("编号"));
                         staffName_->setText(h.value(QStringLiteral("姓名")));
                     });
}

void Tsf_frm::chooseProducts() {
    if (!env_.chooseProduct) return;
    env_.chooseProduct(this,
                       *basedata::MakeChooserCall(basedata::ChooserList::Products,
                                                  basedata::ChooserOpener::SalesDocument),
                       [this](const basedata::Handover& h) { addChosenProduct(h); });
}

void Tsf_frm::addChosenProduct(const basedata::Handover& product) {
    // The dialog opens over the product list, which stays open after "确定并新增" only.
    QPointer<QWidget> list = QApplication::activeModalWidget();
    Tdj_sl_frm dialog(env_.db, header_.number, header_.customerCode, product,
                      list ? list.data() : this);
    // A cancelled line dialog leaves the lines as they are, without reloading.
    if (dialog.exec() != QDialog::Accepted) return;
    reload();
    // Unless "确定并新增" was chosen, the product list is closed as well. This is skipped when the
    // active modal widget was this form itself.
    if (!dialog.addAnother() && list && list != this)
        if (auto* listDialog = qobject_cast<QDialog*>(list.data())) listDialog->accept();
}

void Tsf_frm::deleteLine() {
    const int row = table_->currentIndex().row();
    // No current row, or a row with no code, both lead to the "nothing to delete" message.
    const QString code = row >= 0 ? lines_->text(row, lines_->column(CodeColumn)) : QString();
    if (code.isEmpty()) {
        widgets::ShowMessage(this, NoLineToDeleteText);
        return;
    }
    const Question q = DeleteLineQuestion(code);
    if (!widgets::AskOkCancel(this, q.caption, q.text)) return;
    EntryResult r;
    if (!widgets::RunShowingErrors(this, [&] { r = DeleteLine(env_.db, header_.number, code); }))
        return;
    widgets::ShowMessage(this, r.message);
    // The lines are reloaded after the result message, whatever the result was.
    reload();
}

void Tsf_frm::confirm() {
    const DocumentHeader h = header();
    // CheckConfirm looks only at the header built from the screen. A failure shows its message and
    // keeps the form open.
    const EntryResult check = CheckConfirm(h);
    if (!check.ok) {
        widgets::ShowMessage(this, check.message);
        return;
    }
    SettlementOpening opening;
    if (!widgets::RunShowingErrors(this, [&] { opening = OpenSettlement(env_.db, h); })) return;
    if (!opening.ok) {
        widgets::ShowMessage(this, opening.message);
        (h.repair ? static_cast<QWidget*>(labourFee_) : table_)->setFocus();
        return;
    }
    Thjje_frm settlement(env_, h, opening, this);
    // If settlement is cancelled, the document stays open and editable.
    if (settlement.exec() != QDialog::Accepted) return;
    settled_ = true;
    finish();
}

void Tsf_frm::cancelDocument() {
    // An empty question means the document is cancelled without asking.
    std::optional<Question> q;
    if (!widgets::RunShowingErrors(this, [&] { q = CancelQuestion(env_.db, header_.number); }))
        return;
    if (q && !widgets::AskOkCancel(this, q->caption, q->text)) return;
    CancelledDocument done;
    if (!widgets::RunShowingErrors(this, [&] { done = CancelDocument(env_.db, header_.number); }))
        return;
    if (!done.message.isEmpty()) widgets::ShowMessage(this, done.message);
    cancelled_ = true;
    // leaving_ must be set before closing. The call goes to QDialog::reject directly, past this
    // class's own reject, so the dialog actually closes.
    leaving_ = true;
    QDialog::reject();
}

// After settlement, which also removed the number-holding row and wrote the repair data: the
// print question while the document has lines, then the screen closes.
void Tsf_frm::finish() {
    // The header is captured first, and the lines are reloaded so the print question reflects what
    // the database holds after settlement.
    const DocumentHeader h = header();
    reload();
    // The form is hidden before printing. The view is parented to this form's parent, and the
    // dialog is accepted whether or not anything was printed.
    leaving_ = true;
    hide();
    if (lines_->rowCount() > 0 &&
        widgets::AskOkCancel(this, PrintQuestionCaption, PrintQuestionText)) {
        widgets::RunShowingErrors(this, [&] {
            Txf_mx_frm view(env_, ViewFromDocument(env_.db, h, env_.session.ReceivedAmountText),
                            parentWidget());
            view.exec();
        });
    }
    accept();
}

void Tsf_frm::closeEvent(QCloseEvent* event) {
    // Alt+F4 and the window manager's close do nothing: "确定" or "取消" ends the document.
    if (leaving_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void Tsf_frm::reject() {
    // Esc leaves the document open, as Alt+F4 does.
    if (leaving_) QDialog::reject();
}

}  // namespace sales::ui
