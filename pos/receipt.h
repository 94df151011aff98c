// The till receipt: its text line by line, the raw GBK job a receipt printer gets, and the
// reprint of a saved sale.
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <utility>

#include "data/database.h"
#include "pos/pos_line_set.h"
#include "pos/receipt_layout.h"
#include "pos/till_settings.h"

namespace pos {

// The amounts a receipt shows, as the checkout's fields hold them.
struct ReceiptAmounts {
    QString dueText;      // "应付：", e.g. "41.47"
    QString chargedText;  // "实付：" as typed, e.g. "41"; the 实收 and 找零 parts show unless 0
    QString changeText;  // "找零：", shortest form; printed without sign; empty on a reprint
};

struct ReceiptInput {
    QString docNo;
    QString staffCode;  // the operator's code (CurrentUserCode)
    QDateTime printedAt = QDateTime::currentDateTime();
    ReceiptAmounts amounts;
};

inline const QString ChoosePrinterText = QStringLiteral("请选择小票打印机!");

// The receipt's lines, as the buffer-mode printer collects them.
QStringList ReceiptLines(const PrintSettings& settings, const TwoxPosPrintMan& columns,
                         const PosLineSet& lines, const ReceiptInput& input);
// The receipt designer's preview: the receipt of these lines (one made-up line when there are
// none, so that a row shows) under the shop's settings, charged in full. A column naming no
// line field gives its error as the one line of the preview.
QStringList ReceiptPreview(const PrintSettings& settings, const TwoxPosPrintMan& columns,
                           const PosLineSet& lines, const ReceiptInput& input);
// The lines joined into the one job: each line followed by CR LF, in GBK, plus the line feed the
// printer object adds (the job ends CR LF LF).
QByteArray ReceiptJob(const QStringList& lines);
// Sends the job to the settings' printer in direct mode: one BeginPrint, PrintLine, EndPrint.
// A blank printer name throws TillError "请选择小票打印机!"; printer errors throw TillError.
void PrintReceipt(const PrintSettings& settings, const QStringList& lines);

// A saved till sale read back for a reprint: its lines (unit price = the stored unit price,
// which is the discounted one), and its amounts (due = |sum of amounts|, charged = bdss, no
// change, since the tendered amount is not kept). Throws SqlError when there is no such sale.
struct SavedSale {
    PosLineSet lines;
    ReceiptInput input;
};
SavedSale LoadSavedSale(data::Database& db, const QString& docNo);
// The exact bytes a reprint of the sale sends to the printer, with the shop's settings and
// layout, printed at `printedAt`.
QByteArray ReprintJob(data::Database& db, const QString& shopFolder, const QString& docNo,
                      const QDateTime& printedAt = QDateTime::currentDateTime());

// Prints a saved sale's receipt again on the shop's receipt printer (after a printer failed at
// checkout). Errors throw TillError or SqlError.
void ReprintReceipt(data::Database& db, const QString& shopFolder, const QString& docNo);

// The variables the document-style template ("RM/PosReport.fr3") is given besides its lines:
// SeriesNumber, Payee and the company's CompanyName, Address, Phone and Contact.
QList<std::pair<QString, QString>> InvoiceVariables(data::Database& db, const QString& docNo,
                                                    const QString& payee);

}  // namespace pos
