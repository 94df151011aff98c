// The company's account screens: the account list (also the account chooser of the income,
// expense and transfer screens) with its new and edit dialogs.
#pragma once

#include "basedata/ui/record_form.h"
#include "basedata/ui/record_list_window.h"
#include "finance/accounts.h"

namespace finance::ui {

// The account list "本公司收支帐号管理".
class Tzhanghao_list_frm : public basedata::ui::RecordListWindow {
    Q_OBJECT

  public:
    explicit Tzhanghao_list_frm(data::Database& db, QWidget* parent = nullptr);

    // Choose mode for the screen `opener`; the chosen account goes to `receiver`.
    void chooseAccount(basedata::ChooserOpener opener, basedata::ui::HandoverReceiver receiver);
};

// The new account dialog "新增本公司收入支出帐号".
class Tnew_zhanghao_frm : public basedata::ui::RecordForm {
    Q_OBJECT

  public:
    explicit Tnew_zhanghao_frm(data::Database& db, QWidget* parent = nullptr);
};

// The edit account dialog "修改本公司收入支出帐号".
class Tedit_zhanghao_frm : public basedata::ui::RecordForm {
    Q_OBJECT

  public:
    Tedit_zhanghao_frm(data::Database& db, const QString& code, QWidget* parent = nullptr);
};

}  // namespace finance::ui
