// The cash drawer settings "钱箱设置" (TfrmCashBoxSetting), kept in CashBox.INI.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace pos::ui {

class TfrmCashBoxSetting : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmCashBoxSetting(const QString& shopFolder, QWidget* parent = nullptr);

  private:
    void save();

    QString shopFolder_;
    QCheckBox* enabled_;
    QComboBox* port_;
    QComboBox* printerType_;
};

}  // namespace pos::ui
