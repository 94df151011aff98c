// Parts the return and funds screens share: the tree of customer names beside a list, the staff
// field with its "查找", and the sky blue of their rows.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "basedata/choosers.h"
#include "sales/customer_funds.h"
#include "sales/ui/sales_env.h"

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;

namespace reports {
class RReport;
}

namespace sales::ui {

// The background of return and refund rows and of money paid back, as the old screens had it.
inline const QColor SkyBlue(166, 202, 240);

// A tree with one root and one child per customer name, the root current and expanded.
QTreeWidget* NewNameTree(const QString& root, const QStringList& names);
// The customer name of the current node; empty for the root or no node.
QString PickedName(const QTreeWidget* tree);
// Makes the root current again without a signal.
void PickRoot(QTreeWidget* tree);
// The tree at the left of a list.
QSplitter* TreeBesideList(QTreeWidget* tree, QWidget* list);

// Loads a printout's template from the shop folder and sets its title and text objects.
void FillReport(reports::RReport& report, const QString& templatePath, const QString& title,
                const std::vector<ReportValue>& texts);
// Fills a report and shows its preview; a failure is shown through the one error path.
void PreviewReport(QWidget* parent, const std::function<void(reports::RReport&)>& fill);

// A value shown in a field that the user neither edits nor tabs into.
QLineEdit* ShownField(const QString& text, const QString& objectName);
// "确定" (object name "ok") and "取消" (rejects the dialog) at the right. "确定" is the dialog's
// default button unless the dialog leads Enter through its fields itself (the settlement).
enum class OkDefault { Yes, No };
QHBoxLayout* OkCancelRow(QDialog* dialog, const std::function<void()>& ok,
                         OkDefault okDefault = OkDefault::Yes);
// Puts the cursor into a field a refusal names, its text selected.
void FocusField(QWidget* field);

// "经办职员：" as the entry screens show it: the name, read-only, and "查找", which opens the
// staff list in choose mode. It starts with the logged-in user unless that is the administrator.
class StaffField : public QWidget {
    Q_OBJECT

  public:
    StaffField(const SalesEnv& env, basedata::ChooserOpener opener, QWidget* parent = nullptr);

    QString code() const { return code_; }
    QString name() const;
    QLineEdit* nameEdit() const { return name_; }
    QPushButton* findButton() const { return find_; }
    void choose();

  private:
    SalesEnv env_;
    basedata::ChooserOpener opener_;
    QString code_;
    QLineEdit* name_;
    QPushButton* find_;
};

// Runs a payment or a refund from its dialog: its message, and after a refusal the cursor on the
// field to fix (the amount or the staff "查找"). True when it was made; `voucher` then holds the
// voucher written.
bool RunFundsEntry(QWidget* dialog, const QString& failure, const std::function<FundsResult()>& run,
                   QLineEdit* amount, StaffField* staff, QString* voucher);

}  // namespace sales::ui
