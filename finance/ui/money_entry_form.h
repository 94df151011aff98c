// Tgongshi_in_frm: one company income ("公司收入") or expense ("公司支出").
#pragma once

#include "finance/movements.h"
#include "finance/ui/movement_dialog.h"

class QLabel;

namespace finance::ui {

class Tgongshi_in_frm : public MovementDialog {
    Q_OBJECT

  public:
    Tgongshi_in_frm(data::Database& db, app::Session& session, const QString& home, MoneyKind kind,
                    QWidget* parent = nullptr);

    MoneyKind kind() const { return kind_; }
    QLabel* itemLabel() const { return itemLabel_; }

  private:
    void chooseItem();
    void save() override;
    QWidget* fieldFor(const QString& name) const override;
    // "单据成功保存，现在就打印 ？" with the buttons "是" and "否".
    bool askToPrint();
    void printVoucher(const MovementInput& saved);

    MoneyKind kind_;
    QLabel* itemLabel_;
    ChosenField item_;
    ChosenField account_;
};

}  // namespace finance::ui
