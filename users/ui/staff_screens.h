// The staff screens: the list "职员资料管理" with its new and edit dialogs, and the same list in
// choose mode for the documents that record a handling staff member.
#pragma once

#include "basedata/ui/chooser.h"
#include "basedata/ui/record_form.h"
#include "basedata/ui/record_list_window.h"
#include "session/actions.h"
#include "users/staff.h"

namespace users::ui {

// The staff list "职员资料管理".
class Tzhiyuan_frm : public basedata::ui::RecordListWindow {
    Q_OBJECT

  public:
    Tzhiyuan_frm(data::Database& db, const app::Session& session, const QString& home,
                 QWidget* parent = nullptr);
};

// The new-staff dialog "新增职员资料".
class Tnew_zy_frm : public basedata::ui::RecordForm {
    Q_OBJECT

  public:
    explicit Tnew_zy_frm(data::Database& db, QWidget* parent = nullptr);
};

// The edit-staff dialog "修改": the staff member with the code it is given.
class Tedit_zy_frm : public basedata::ui::RecordForm {
    Q_OBJECT

  public:
    Tedit_zy_frm(data::Database& db, const QString& code, QWidget* parent = nullptr);
};

// "职员资料": the staff list.
void openStaffList(app::ActionContext& ctx);
// The staff list in choose mode for a document screen; the chosen member goes to `receiver`.
void chooseStaff(app::ActionContext& ctx, const basedata::ChooserCall& call,
                 basedata::ui::HandoverReceiver receiver);

}  // namespace users::ui
