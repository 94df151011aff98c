// The customer screens: their columns, fields and logic calls, and the entry points.
#include "basedata/ui/customer_screens.h"

#include <QPushButton>

#include "basedata/ui/contact_screens.h"
#include "widgets/messages.h"

namespace basedata::ui {

namespace {

// One constant serves the grid column, the form field and setup.nameColumn, so all three stay in
// step.
const QString NameColumn = QStringLiteral("客户名称");

// The list passes true and hides the remark column; the chooser passes false and shows it. The
// code column carries the Count footer.
std::vector<widgets::GridColumn> customerColumns(bool remarkHidden) {
    return {
        {.field = "编号", .width = 90, .footer = widgets::FooterKind::Count},
        {.field = NameColumn, .width = 200},
        {.field = "客户名称拼音间码", .width = 130},
        {.field = "联系电话", .width = 120},
        {.field = "手机号码", .width = 120},
        {.field = "其他联系方式", .title = "地址", .width = 240},
        {.field = "备注", .width = 200, .hidden = remarkHidden},
    };
}

// Built once on first use. Each entry ties a label and column to a CustomerInput member. The same
// vector both builds the form (BoundFormSetup) and fills it (BoundValues), so the two always agree
// on which member each field holds.
const std::vector<BoundField<CustomerInput>>& customerFields() {
    static const std::vector<BoundField<CustomerInput>> fields = {
        {{"编号：", "编号", false, false, true}, &CustomerInput::code},
        {{"客户名称：", NameColumn, true}, &CustomerInput::name},
        {{"客户名称拼音间码：", "客户名称拼音间码"}, &CustomerInput::pinyin},
        {{"联系电话：", "联系电话"}, &CustomerInput::phone},
        {{"手机号码：", "手机号码"}, &CustomerInput::mobile},
        {{"地址：", "其他联系方式"}, &CustomerInput::other},
        {{"备注：", "备注", false, true}, &CustomerInput::remark},
    };
    return fields;
}

// `save` is AddCustomer or EditCustomer. The lambda captures db by reference, so the setup must
// not outlive the database. The new form passes an empty codeNote.
RecordFormSetup customerForm(data::Database& db, const QString& caption, const QString& codeNote,
                             EntryResult (*save)(data::Database&, const CustomerInput&)) {
    RecordFormSetup setup = BoundFormSetup<CustomerInput>(
        caption, customerFields(), [&db, save](const CustomerInput& in) { return save(db, in); });
    setup.nameColumn = NameColumn;
    setup.pinyinColumn = QStringLiteral("客户名称拼音间码");
    setup.readOnlyNote = codeNote;
    setup.statusText = CustomerHint;
    return setup;
}

// The dialog is created and destroyed within the call; run()'s result is passed straight back to
// the list or chooser that asked for it.
QString addCustomer(data::Database& db, QWidget* parent) {
    return Tnew_kh_frm(db, parent).run();
}

}  // namespace

// Starts from NewCustomerInput's values and saves through AddCustomer.
Tnew_kh_frm::Tnew_kh_frm(data::Database& db, QWidget* parent)
    : RecordForm(customerForm(db, QStringLiteral("新增"), {}, &AddCustomer),
                 BoundValues(NewCustomerInput(db), customerFields()), parent) {}

// Loads the customer by code and saves through EditCustomer, with the note that the code cannot be
// changed.
Tedit_kh_frm::Tedit_kh_frm(data::Database& db, const QString& code, QWidget* parent)
    : RecordForm(customerForm(db, QStringLiteral("修改"), QStringLiteral("（编号不能修改）"),
                              &EditCustomer),
                 BoundValues(LoadCustomer(db, code), customerFields()), parent) {}

// The list hides the remark column. Printing uses the template under `home` and the session's
// company name.
Tkehu_frm::Tkehu_frm(data::Database& db, const app::Session& session, const QString& home,
                     QWidget* parent)
    : RecordListWindow(
          db,
          {.caption = QStringLiteral("客户"),
           .title = QStringLiteral("客户资料管理"),
           .columns = customerColumns(true),
           .nameColumn = NameColumn,
           .load = &LoadCustomerList,
           .add = [&db](QWidget* p) { return addCustomer(db, p); },
           .edit = [&db](QWidget* p,
                         const QString& code) { return Tedit_kh_frm(db, code, p).run(); },
           .remove = DeleteSteps{&CheckCustomerDeletion, &DeleteCustomerQuestion, &DeleteCustomer},
           .print =
               ListPrint{home + u'/' + CustomerListTemplate, CustomerListTitle,
                         QStringLiteral("Memo4"), QStringLiteral("Memo9"), session.CompanyName}},
          parent) {
    // Both entries open screens that later versions provide through the setters.
    const auto entry = [this](const QString& text, CustomerAction Tkehu_frm::*open) {
        // The entry keeps a pointer to the member rather than its value, and reads it at click
        // time. Openers set through the setters after construction therefore still take effect,
        // and an unset one shows the not-available text.
        addMenuEntry(text, [this, text, open](const QString& code, const QString& name) {
            if (this->*open)
                (this->*open)(code, name);
            else
                widgets::ShowMessage(this, app::NotAvailableText(text));
        });
    };
    entry(QStringLiteral("查看销售明细"), &Tkehu_frm::salesDetail_);
    entry(QStringLiteral("客户收支情况"), &Tkehu_frm::statement_);
}

Tfind_kh_frm::Tfind_kh_frm(data::Database& db, const ChooserCall& call, HandoverReceiver receiver,
                           QWidget* parent)
    : RecordListWindow(db,
                       {.caption = QStringLiteral("选择客户"),
                        .title = QStringLiteral("选择客户"),
                        .columns = customerColumns(false),
                        .nameColumn = NameColumn,
                        .load = &LoadCustomerChooser,
                        .add = [&db](QWidget* p) { return addCustomer(db, p); }},
                       parent) {
    // A copy, so an empty status text gets the chooser default without altering the caller's call.
    ChooserCall shown = call;
    if (shown.statusText.isEmpty()) shown.statusText = CustomerChooserStatusText;
    chooseFor(shown, std::move(receiver));
    // "新增客户" adds a customer from inside the chooser, through the same addCustomer path as the
    // list.
    connect(addSearchRowButton(QStringLiteral("新增客户")), &QPushButton::clicked, this,
            &RecordListWindow::addRecord);
    connect(addSearchRowButton(QStringLiteral("选定")), &QPushButton::clicked, this,
            &RecordListWindow::chooseCurrent);
    connect(addSearchRowButton(QStringLiteral("取消")), &QPushButton::clicked, this,
            &QDialog::reject);
}

void openCustomerList(app::ActionContext& ctx, const CustomerScreenOpener& salesDetail,
                      const CustomerScreenOpener& statement) {
    // Lives on the stack until exec returns. The wrapped openers capture it by reference, which is
    // valid only while this function runs.
    Tkehu_frm list(ctx.db, ctx.session, ctx.home, ctx.parent);
    // The screens open over the list.
    const auto over = [&ctx, &list](const CustomerScreenOpener& open) {
        return [&ctx, &list, open](const QString& code, const QString& name) {
            // Built on each click with the list as parent, so the opened screen sits over the list
            // instead of over ctx.parent.
            app::ActionContext overList{ctx.db, ctx.session, ctx.home, &list};
            open(overList, code, name);
        };
    };
    // An unset opener is not wrapped, so its menu entry keeps showing the not-available message.
    if (salesDetail) list.setSalesDetailOpener(over(salesDetail));
    if (statement) list.setStatementOpener(over(statement));
    list.exec();
}

void chooseCustomer(app::ActionContext& ctx, const ChooserCall& call, HandoverReceiver receiver) {
    Tfind_kh_frm chooser(ctx.db, call, std::move(receiver), ctx.parent);
    // Modal. If the call keeps the list open, the receiver may run once per choice before exec
    // returns.
    chooser.exec();
}

}  // namespace basedata::ui
