// A read-only grid of staff logins (编号, 姓名, 姓名拼音间码) with whole-row selection.
#pragma once

#include <QTableView>
#include <optional>
#include <vector>

#include "users/password_changes.h"

class QStandardItemModel;

namespace users::ui {

class StaffGrid : public QTableView {
    Q_OBJECT
  public:
    explicit StaffGrid(QWidget* parent = nullptr);

    // Shows the rows and makes the first one current.
    void setRows(std::vector<StaffLogin> rows);
    bool isEmpty() const { return rows_.empty(); }
    std::optional<StaffLogin> current() const;

  signals:
    void currentStaffChanged();

  private:
    QStandardItemModel* model_;
    std::vector<StaffLogin> rows_;
};

}  // namespace users::ui
