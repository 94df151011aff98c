// The till's state and its checkout confirmation.
#include "pos/till.h"

#include "basedata/entry_result.h"
#include "data/codes.h"
#include "data/sql_error.h"
#include "pos/cash_drawer.h"
#include "pos/receipt.h"
#include "pos/till_error.h"
#include "pos/till_sale.h"

namespace pos {

// The letter is upper-cased first, so 'n' and 'N' both map to ChangeQuantity; any letter not
// listed gives None.
TillCommand CommandForLetter(QChar letter) {
    switch (letter.toUpper().unicode()) {
        case u'A':
            return TillCommand::Checkout;
        case u'C':
            return TillCommand::ClearLines;
        case u'D':
            return TillCommand::DeleteLine;
        case u'E':
            return TillCommand::OrderDiscount;
        case u'G':
            return TillCommand::FocusBarcode;
        case u'N':
            return TillCommand::ChangeQuantity;
        case u'P':
            return TillCommand::ChangePrice;
        case u'S':
            return TillCommand::ReturnMode;
        case u'T':
            return TillCommand::PracticeMode;
        case u'W':
            return TillCommand::LineDiscount;
        case u'Z':
            return TillCommand::NormalMode;
        default:
            return TillCommand::None;
    }
}

// The box is trimmed, so text of only spaces counts as blank and, when there are lines, checks out
// instead of adding a code.
EnterAction ActionForEnter(const QString& boxText, bool hasLines) {
    if (!boxText.trimmed().isEmpty()) return EnterAction::AddCode;
    return hasLines ? EnterAction::Checkout : EnterAction::Nothing;
}

Till::Till(data::Database& db, QString shopFolder, TillOperator op)
    : db_(db), shopFolder_(std::move(shopFolder)), operator_(std::move(op)) {}

// The arguments match those SaveSale passes, so the shown number is drawn the same way; SaveSale
// draws its own inside its transaction, and confirmCheckout shows the booked number it returns.
QString Till::nextDocNo() {
    return data::NextDocNo(db_, QStringLiteral("luishuihao"), QStringLiteral("xf"),
                           QStringLiteral("SF"));
}

// markForReload makes the first receipt after opening read posSetting again; the number is drawn
// last, after the groups transaction has committed.
void Till::open() {
    lines_.setNormalMode();
    groupId_ = PrepareTillGroups(db_);
    columns_.markForReload();
    docNo_ = nextDocNo();
}

// When a command's request is empty, ask returns a default step (Done, focus left alone), so no
// dialog opens. Commands that act directly fall out of the switch to Done with the barcode box
// focused.
CommandStep Till::beginCommand(TillCommand command) {
    const auto ask = [](std::optional<ValueRequest> r, bool focus) {
        return r ? CommandStep{CommandStep::AskValue, r, focus} : CommandStep{};
    };
    switch (command) {
        case TillCommand::None:
            return {};
        case TillCommand::Checkout:
            return {lines_.isEmpty() ? CommandStep::Beep : CommandStep::OpenCheckout, {}, false};
        case TillCommand::ClearLines:
            lines_.clear();
            break;
        case TillCommand::DeleteLine:
            lines_.removeCurrent();
            break;
        case TillCommand::FocusBarcode:
            break;
        case TillCommand::ReturnMode:
            lines_.setReturnMode();
            break;
        case TillCommand::PracticeMode:
            lines_.setPracticeMode();
            break;
        case TillCommand::NormalMode:
            lines_.setNormalMode();
            break;
        case TillCommand::ChangeQuantity:
            return ask(lines_.quantityRequest(), true);
        case TillCommand::ChangePrice:
            return ask(lines_.priceRequest(), true);
        case TillCommand::LineDiscount:
            return ask(lines_.lineDiscountRequest(), false);
        case TillCommand::OrderDiscount:
            return ask(lines_.orderDiscountRequest(), false);
    }
    return {CommandStep::Done, {}, true};
}

// Only the four value commands act on the text; any other command returns a default outcome and
// changes nothing.
LineOutcome Till::finishCommand(TillCommand command, const QString& text) {
    switch (command) {
        case TillCommand::ChangeQuantity:
            return lines_.changeQuantity(text);
        case TillCommand::ChangePrice:
            return lines_.changePrice(text);
        case TillCommand::LineDiscount:
            return lines_.setLineDiscount(text);
        case TillCommand::OrderDiscount:
            return lines_.setOrderDiscount(text);
        default:
            return {};
    }
}

// A charged text that does not parse returns an error before anything is saved or kicked, so the
// dialog can stay open with the lines intact. In practice mode nothing is saved and docNo_ keeps
// the shown number; a SqlError from SaveSale leaves both the lines and the number unchanged for a
// retry.
CheckoutResult Till::confirmCheckout(const CheckoutEntry& entry) {
    CheckoutResult result;
    // The amount charged is stored with the sale, so it must read before anything is booked.
    const auto charged = CheckoutFigures::chargedAmount(entry.chargedText);
    if (!charged) {
        result.error = basedata::NotANumberText(entry.chargedText);
        return result;
    }
    if (!lines_.practiceMode()) {
        try {
            docNo_ = SaveSale(db_, lines_,
                              {groupId_, operator_.customerCode, operator_.staffCode, *charged});
        } catch (const data::SqlError& e) {
            result.error = e.message();
            return result;
        }
    }
    result.docNo = docNo_;

    const auto drawerError = [&](const TillError& e) {
        result.notices << QStringLiteral("开钱箱时出错：") + e.message();
    };
    // Drawer failures become notices and never stop the checkout; the fixed kick runs before the
    // print settings are read, and the configured kick runs after.
    try {
        KickDrawerFixed(shopFolder_);
    } catch (const TillError& e) {
        drawerError(e);
    }
    const PrintSettings settings = LoadPrintSettings(shopFolder_);
    try {
        KickDrawer(shopFolder_);
    } catch (const TillError& e) {
        drawerError(e);
    }
    // When document-style printing is set, only the flag is raised and the caller prints; a blank
    // printer name becomes a notice instead of the TillError that PrintReceipt would throw.
    if (settings.PrintPos) {
        if (settings.PrintAsInvoice) {
            result.printInvoice = true;
        } else if (settings.xpdyjset.trimmed().isEmpty()) {
            result.notices << ChoosePrinterText;
        } else {
            // The receipt is built from lines_ before they are cleared below; SqlError is caught
            // as well because RowLine throws it for a column naming an unknown field.
            try {
                ReceiptInput input{docNo_,
                                   operator_.userCode,
                                   QDateTime::currentDateTime(),
                                   {entry.dueText, entry.chargedText, entry.changeText}};
                PrintReceipt(settings, ReceiptLines(settings, columns_.get(db_), lines_, input));
            } catch (const TillError& e) {
                result.notices << QStringLiteral("打印错误: ") + e.message();
            } catch (const data::SqlError& e) {
                result.notices << QStringLiteral("打印错误: ") + e.message();
            }
        }
    }

    // The lines are copied before clearing, so the caller's document-style print still has the
    // sold lines and the booking fields SaveSale wrote onto them.
    result.sale = lines_;
    lines_.clear();
    // The sale is booked: a failure from here on must not leave its lines to be booked twice.
    try {
        // If drawing the next number fails, the number box is left empty and the error is shown as
        // a notice.
        docNo_ = nextDocNo();
    } catch (const data::SqlError& e) {
        docNo_.clear();
        result.notices << e.message();
    }
    return result;
}

}  // namespace pos
