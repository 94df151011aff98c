// The account list, its chooser use and the account dialogs.
#include "finance/ui/account_screens.h"

#include "finance/ui/form_panel.h"

namespace finance::ui {

namespace {

using basedata::ui::BoundField;

const QString NameColumn = QStringLiteral("收支帐号名称");
const QString PanelTitle = QStringLiteral("本公司收入支出帐号");

// Built once and shared by both dialogs. The first field binds 编号 to code, the second binds the
// name column to name.
const std::vector<BoundField<AccountInput>>& accountFields() {
    static const std::vector<BoundField<AccountInput>> fields = {
        {{"编号：", "编号", false, false, true}, &AccountInput::code},
        {{"收支帐号名称：", NameColumn, true}, &AccountInput::name},
    };
    return fields;
}

// The save pointer decides whether the form adds or edits. The lambda captures db by reference, so
// the database must outlive the form.
basedata::ui::RecordFormSetup accountForm(data::Database& db, const QString& caption,
                                          basedata::EntryResult (*save)(data::Database&,
                                                                        const AccountInput&)) {
    return basedata::ui::BoundFormSetup<AccountInput>(
        caption, accountFields(), [&db, save](const AccountInput& in) { return save(db, in); });
}

}  // namespace

// Opens with NewAccountInput's values (the next code) and saves through AddAccount.
Tnew_zhanghao_frm::Tnew_zhanghao_frm(data::Database& db, QWidget* parent)
    : RecordForm(accountForm(db, QStringLiteral("新增本公司收入支出帐号"), &AddAccount),
                 basedata::ui::BoundValues(NewAccountInput(db), accountFields()), parent) {
    AddTitlePanel(*this, PanelTitle);
}

// Fills the form from the account with this code and saves through EditAccount.
Tedit_zhanghao_frm::Tedit_zhanghao_frm(data::Database& db, const QString& code, QWidget* parent)
    : RecordForm(accountForm(db, QStringLiteral("修改本公司收入支出帐号"), &EditAccount),
                 basedata::ui::BoundValues(LoadAccount(db, code), accountFields()), parent) {
    AddTitlePanel(*this, PanelTitle);
}

// The add and edit lambdas open the dialogs with db captured by reference. Deletion is given the
// check, the question and the delete function for accounts.
Tzhanghao_list_frm::Tzhanghao_list_frm(data::Database& db, QWidget* parent)
    : RecordListWindow(
          db,
          {.caption = QStringLiteral("本公司收支帐号管理"),
           .title = QStringLiteral("本公司收支帐号管理"),
           .columns =
               {
                   {.field = "编号", .width = 100, .footer = widgets::FooterKind::Label},
                   {.field = NameColumn, .width = 260, .footer = widgets::FooterKind::Count},
               },
           .nameColumn = NameColumn,
           .load = &LoadAccounts,
           .add = [&db](QWidget* p) { return Tnew_zhanghao_frm(db, p).run(); },
           .edit = [&db](QWidget* p,
                         const QString& code) { return Tedit_zhanghao_frm(db, code, p).run(); },
           .remove = basedata::ui::DeleteSteps{&CheckAccountDeletion, &DeleteAccountQuestion,
                                               &DeleteAccount}},
          parent) {}

// Opens this list as the company-account chooser for opener; the chosen account is handed to
// receiver.
void Tzhanghao_list_frm::chooseAccount(basedata::ChooserOpener opener,
                                       basedata::ui::HandoverReceiver receiver) {
    chooseFor(*basedata::MakeChooserCall(basedata::ChooserList::CompanyAccounts, opener),
              std::move(receiver));
}

}  // namespace finance::ui
