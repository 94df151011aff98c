// The six navigation hubs of the work area, each a page of buttons in its fixed order.
#pragma once

#include "app/ui/hub_form.h"

namespace app::ui {

// Sales hub "销售管理".
class Txsgl_frm : public HubForm {
    Q_OBJECT
  public:
    explicit Txsgl_frm(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

// Purchasing hub "采购进货".
class Tcgjh_frm : public HubForm {
    Q_OBJECT
  public:
    explicit Tcgjh_frm(QWidget* parent = nullptr);
};

// Statistics hub "统计查询".
class Ttjcx_frm : public HubForm {
    Q_OBJECT
  public:
    explicit Ttjcx_frm(QWidget* parent = nullptr);
};

// Base data hub "基本数据".
class Txtsz_frm : public HubForm {
    Q_OBJECT
  public:
    explicit Txtsz_frm(QWidget* parent = nullptr);
};

// The manager's hub "经理查看".
class Tjlck_frm : public HubForm {
    Q_OBJECT
  public:
    explicit Tjlck_frm(QWidget* parent = nullptr);
};

// Daily income and expense hub "财务管理".
class Tzjzk_frm : public HubForm {
    Q_OBJECT
  public:
    explicit Tzjzk_frm(QWidget* parent = nullptr);
};

// Creates the hub page of a kind.
HubForm* createHub(Hub hub, QWidget* parent);

}  // namespace app::ui
