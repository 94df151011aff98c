// The receipt print settings "POS打印设置" (Tpos_set_frm), kept in dyjsys.ini.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pos::ui {

class Tpos_set_frm : public QDialog {
    Q_OBJECT

  public:
    // `printers`: the print queues offered in the list (the installed CUPS printers).
    Tpos_set_frm(const QString& shopFolder, const QStringList& printers, QWidget* parent = nullptr);

  private:
    void save();

    QString shopFolder_;
    QCheckBox* printPos_;
    QCheckBox* printAsInvoice_;
    QComboBox* printer_;
    QLineEdit* t1_;
    QLineEdit* t2_;
    QLineEdit* zj1_;
    QLineEdit* zj2_;
};

}  // namespace pos::ui
