// Tpri_in_out_frm: the printed voucher of one company income or expense.
#pragma once

#include <QString>

#include "finance/voucher.h"
#include "reports/engine/report_faces.h"

class QWidget;

namespace finance::ui {

// Names of the voucher template's text objects.
namespace voucher_objects {
inline const QString Company = QStringLiteral("Company");
inline const QString Date = QStringLiteral("VoucherDate");
inline const QString Number = QStringLiteral("Number");
inline const QString Handler = QStringLiteral("Handler");
inline const QString Item = QStringLiteral("ItemName");
inline const QString Amount = QStringLiteral("Amount");
inline const QString AmountInWords = QStringLiteral("AmountInWords");
inline const QString Memo = QStringLiteral("Summary");
}  // namespace voucher_objects

// The voucher layout (template rm/pri_in_out.rmf of the shop folder) filled with one movement.
class Tpri_in_out_frm {
  public:
    Tpri_in_out_frm(const QString& home, const Voucher& voucher, QWidget* parent = nullptr);

    // Shows the print preview.
    void preview() { report_.ShowReport(); }
    reports::RReport& report() { return report_; }

  private:
    reports::RReport report_;
};

}  // namespace finance::ui
