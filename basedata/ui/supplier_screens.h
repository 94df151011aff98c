// The supplier screens: the list "供货商资料管理" and its add and edit dialogs "供货商资料".
#pragma once

#include "basedata/suppliers.h"
#include "basedata/ui/record_form.h"
#include "basedata/ui/record_list_window.h"

namespace basedata::ui {

// The supplier list "供货商资料管理".
class Tghs_frm : public RecordListWindow {
    Q_OBJECT

  public:
    explicit Tghs_frm(data::Database& db, QWidget* parent = nullptr);
};

// The supplier dialog "供货商资料": a new supplier, or the one given to edit.
class SupplierDialog : public RecordForm {
    Q_OBJECT

  public:
    explicit SupplierDialog(data::Database& db, QWidget* parent = nullptr);
    SupplierDialog(data::Database& db, const QString& code, QWidget* parent = nullptr);
};

}  // namespace basedata::ui
