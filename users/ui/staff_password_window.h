// The part the two staff password windows share: the staff grid, the chosen member's name,
// category and new password typed twice, "确定" storing them and "分配权限" for the member's
// rights.
#pragma once

#include <QDialog>
#include <vector>

#include "data/database.h"
#include "users/password_changes.h"
#include "users/ui/password_fields.h"
#include "users/ui/staff_grid.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace users::ui {

class StaffPasswordWindow : public QDialog {
    Q_OBJECT
  protected:
    // The staff the grid lists.
    using LoadStaff = std::vector<StaffLogin> (*)(data::Database&);
    // How "确定" stores the category and password of the chosen staff member.
    using StorePassword = PasswordChange (*)(data::Database&, const StaffLogin&, const QString&,
                                             const QString&);

    // boxTitle heads the box of the fields (empty: none); passwordLabel labels the first entry;
    // closeText is the caption of the button that closes without storing ("退出", "取消").
    // The buttons stand in the order "确定", closeText, "分配权限", then any added ones.
    StaffPasswordWindow(data::Database& db, const QString& title, const QString& boxTitle,
                        const QString& passwordLabel, const QString& closeText, LoadStaff load,
                        StorePassword store, QWidget* parent);

    // Lists the staff again; "分配权限" is enabled when there is anyone to grant rights to.
    void reload();
    // Adds a button under the others.
    void addSideButton(QPushButton* button);
    // The window's layout: the grid with the fields and buttons beside it.
    QVBoxLayout* mainLayout() const { return layout_; }

    data::Database& db_;
    StaffGrid* grid_;
    QComboBox* category_;
    PasswordFields* password_;

  private:
    void save();
    void grantRights();

    LoadStaff load_;
    StorePassword store_;
    QLabel* name_;
    QPushButton* grant_;
    QVBoxLayout* side_;
    QVBoxLayout* layout_;
};

}  // namespace users::ui
