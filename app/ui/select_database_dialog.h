// The choice of a database file to work with, remembered between runs.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace app::ui {

// The settings key under which the chosen file is remembered (organisation and application
// "Inkstone").
inline const QString DatabaseFileSettingKey = QStringLiteral("DBFileName");

// Database file choice "「选择数据库文件」".
class TfrmSelDB : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelDB(QWidget* parent = nullptr);
    // The trimmed path in the field.
    QString path() const;
    QLineEdit* pathField() const { return path_; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

  private:
    void browse();

    QLineEdit* path_;
    QPushButton* ok_;
};

}  // namespace app::ui
