// The customer screens: the list with search, add, edit, delete and print, the new and edit
// dialogs, and the chooser through which documents pick their customer.
#pragma once

#include <functional>

#include "basedata/customers.h"
#include "basedata/ui/chooser.h"
#include "basedata/ui/record_form.h"
#include "basedata/ui/record_list_window.h"
#include "session/session.h"

namespace basedata::ui {

// The customer list "客户资料管理" (every customer but the walk-in one).
class Tkehu_frm : public RecordListWindow {
    Q_OBJECT

  public:
    // Opens another screen for the current customer.
    using CustomerAction = std::function<void(const QString& code, const QString& name)>;

    Tkehu_frm(data::Database& db, const app::Session& session, const QString& home,
              QWidget* parent = nullptr);

    // "查看销售明细" and "客户收支情况"; unset, the entry says its screen is not available.
    void setSalesDetailOpener(CustomerAction open) { salesDetail_ = std::move(open); }
    void setStatementOpener(CustomerAction open) { statement_ = std::move(open); }

  private:
    CustomerAction salesDetail_;
    CustomerAction statement_;
};

// The new-customer dialog "新增"; it makes sure the walk-in customer exists.
class Tnew_kh_frm : public RecordForm {
    Q_OBJECT

  public:
    explicit Tnew_kh_frm(data::Database& db, QWidget* parent = nullptr);
};

// The edit-customer dialog "修改": the customer with the code it is given.
class Tedit_kh_frm : public RecordForm {
    Q_OBJECT

  public:
    Tedit_kh_frm(data::Database& db, const QString& code, QWidget* parent = nullptr);
};

// The customer chooser "选择客户" (the walk-in customer included), with "新增客户".
class Tfind_kh_frm : public RecordListWindow {
    Q_OBJECT

  public:
    Tfind_kh_frm(data::Database& db, const ChooserCall& call, HandoverReceiver receiver,
                 QWidget* parent = nullptr);
};

}  // namespace basedata::ui
