// Thjje_frm "合计": how much the customer pays for the document and how; Tjisuanfangshi_frm
// "结算方式": cash or the prepaid balance, for a customer who holds one.
#pragma once

#include <QDialog>

#include "sales/settlement.h"
#include "sales/ui/sales_env.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace widgets {
class MoneyEdit;
}

namespace sales::ui {

class Thjje_frm : public QDialog {
    Q_OBJECT

  public:
    // `opening` is what OpenSettlement gave for `header`.
    Thjje_frm(const SalesEnv& env, const DocumentHeader& header, const SettlementOpening& opening,
              QWidget* parent = nullptr);

    QRadioButton* wayButton(SettlementWay way) const;
    widgets::MoneyEdit* fullEdit() const { return full_; }
    widgets::MoneyEdit* reducedEdit() const { return reduced_; }
    widgets::MoneyEdit* paidNowEdit() const { return paidNow_; }
    QLineEdit* owedEdit() const { return owed_; }
    QString amountDueText() const;

    // "确定": settles, or opens the method dialog for a customer with a prepaid balance.
    void confirm();
    // The owed amount follows the amount paid now.
    void recomputeOwed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SettlementAmounts amounts() const;
    void showChosenField();

    SalesEnv env_;
    DocumentHeader header_;
    SettlementOpening opening_;
    QLabel* due_;
    QRadioButton* fullWay_;
    QRadioButton* reducedWay_;
    QRadioButton* creditWay_;
    widgets::MoneyEdit* full_;
    widgets::MoneyEdit* reduced_;
    widgets::MoneyEdit* paidNow_;
    QLineEdit* owed_;
    QWidget* owedRow_;
};

class Tjisuanfangshi_frm : public QDialog {
    Q_OBJECT

  public:
    Tjisuanfangshi_frm(const SalesEnv& env, const DocumentHeader& header,
                       const SettlementAmounts& amounts, QWidget* parent = nullptr);

    QRadioButton* cashButton() const { return cash_; }
    QRadioButton* balanceButton() const { return balance_; }
    QLineEdit* balanceEdit() const { return balanceText_; }
    QLineEdit* debtEdit() const { return debtText_; }

    // "确定": settles in cash or from the balance; a refusal keeps the dialog open.
    void confirm();

  private:
    SalesEnv env_;
    DocumentHeader header_;
    SettlementAmounts amounts_;
    QRadioButton* cash_;
    QRadioButton* balance_;
    QLineEdit* balanceText_;
    QLineEdit* debtText_;
};

}  // namespace sales::ui
