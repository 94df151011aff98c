// Thuazhuan_frm: a transfer between two company accounts ("公司帐号之间划转").
#pragma once

#include "finance/ui/movement_dialog.h"

namespace finance::ui {

class Thuazhuan_frm : public MovementDialog {
    Q_OBJECT

  public:
    Thuazhuan_frm(data::Database& db, app::Session& session, const QString& home,
                  QWidget* parent = nullptr);

  private:
    void save() override;
    QWidget* fieldFor(const QString& name) const override;

    ChosenField from_;
    ChosenField to_;
};

}  // namespace finance::ui
