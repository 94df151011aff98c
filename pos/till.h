// Till: the state of one till window (lines, modes, group, the number shown, the receipt
// columns) and the checkout's confirmation, so that the screens only read keys and call it.
#pragma once

#include "data/database.h"
#include "pos/checkout.h"
#include "pos/pos_line_set.h"
#include "pos/receipt_layout.h"
#include "pos/till_groups.h"

namespace pos {

// What a letter typed into the barcode box does (upper and lower case alike).
enum class TillCommand {
    None,            // other letters: swallowed, nothing happens
    Checkout,        // A
    ClearLines,      // C
    DeleteLine,      // D
    OrderDiscount,   // E
    FocusBarcode,    // G (clear the box and focus it)
    ChangeQuantity,  // N
    ChangePrice,     // P
    ReturnMode,      // S
    PracticeMode,    // T
    LineDiscount,    // W
    NormalMode,      // Z
};
TillCommand CommandForLetter(QChar letter);

// Enter in the barcode box: add the code when there is one, check out when the box is blank
// and there are lines, else nothing.
enum class EnterAction { AddCode, Checkout, Nothing };
EnterAction ActionForEnter(const QString& boxText, bool hasLines);

// What the screen does after a command began: nothing more, ask a value (then call
// finishCommand with the confirmed text), open the checkout, or beep (checkout with no lines).
// `focusBarcode`: the barcode box is cleared and focused at the end (quantity, price, delete,
// clear, the mode switches and G); the discounts leave the focus where it was.
struct CommandStep {
    enum Kind { Done, AskValue, OpenCheckout, Beep };
    Kind kind = Done;
    std::optional<ValueRequest> request;
    bool focusBarcode = false;
};

// Who works the till.
struct TillOperator {
    QString userCode;      // CurrentUserCode, printed on the receipt
    QString staffCode;     // stored with the sale: CurrentUserCode, empty for the administrator
    QString customerCode;  // DefaultCustomerCode
};

// What the checkout dialog holds when "确定 [Enter]" is pressed.
struct CheckoutEntry {
    QString dueText;
    QString chargedText;
    QString tenderedText;
    QString changeText;
};

// The confirmation's outcome. When `error` is set nothing was booked and the dialog stays open;
// otherwise the dialog closes after showing each notice (drawer and printer failures) and,
// when `printInvoice` is set, printing the sale document-style.
struct CheckoutResult {
    QString error;
    QStringList notices;
    bool printInvoice = false;
    QString docNo;    // the sale's number (the shown number in practice mode)
    PosLineSet sale;  // the lines as sold, for the document-style print
};

class Till {
  public:
    Till(data::Database& db, QString shopFolder, TillOperator op);

    // Opening the window: groups chosen, normal mode, the next number shown.
    void open();

    PosLineSet& lines() { return lines_; }
    const PosLineSet& lines() const { return lines_; }
    qint64 currentGroupId() const { return groupId_; }
    GroupDisplay group() { return ShowGroup(db_, groupId_); }
    // The number box "流水：": the number the next sale will get.
    const QString& docNo() const { return docNo_; }
    ReceiptColumns& receiptColumns() { return columns_; }

    LineOutcome addCode(const QString& code) { return lines_.addByBarcode(db_, code.trimmed()); }

    // A command of the barcode box: runs it when it needs no value, else says what to ask.
    CommandStep beginCommand(TillCommand command);
    // The value dialog of a command was confirmed with this text.
    LineOutcome finishCommand(TillCommand command, const QString& text);

    // Confirms the checkout: unless practice mode, saves the sale (with the amount charged and
    // the discounted prices); kicks the drawer (fixed command), then the configured drawer kick
    // and the receipt; empties the lines and shows the next number.
    CheckoutResult confirmCheckout(const CheckoutEntry& entry);

  private:
    QString nextDocNo();

    data::Database& db_;
    QString shopFolder_;
    TillOperator operator_;
    PosLineSet lines_;
    qint64 groupId_ = 0;
    QString docNo_;
    ReceiptColumns columns_;
};

}  // namespace pos
