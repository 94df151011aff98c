// The checkout's figures: amount due, charged, tendered and change, the round-off, and the
// texts the checkout dialog ("结帐") shows.
#pragma once

#include <optional>

#include "data/money.h"
#include "pos/pos_line_set.h"

namespace pos {

class CheckoutFigures {
  public:
    explicit CheckoutFigures(const PosLineSet& lines);

    // Captions: "应付：" and "实付：", in return mode "应退：" and "实退：".
    QString dueCaption() const;
    QString chargedCaption() const;
    // |sum of 小计金额| as "0.00" (halves away from zero); also the first text of 实付 and 付款.
    QString dueText() const { return due_.toString(2); }
    data::Money due() const { return due_; }
    bool returnMode() const { return returnMode_; }

    // Enter in "付款：": tendered − charged in shortest form ("8.53"); in return mode no change
    // is computed (nothing). A text that is no number gives the refusal to show.
    struct Change {
        bool ok = true;
        QString message;                // the refusal
        std::optional<QString> change;  // the new "找零：" text
    };
    Change change(const QString& tenderedText, const QString& chargedText) const;

    // F5 "抹  零": 实付 rounded to whole yuan (ties to even, no decimals); when 付款 is a number
    // other than blank or "0", 找零 := 付款 − the new 实付. A 实付 that is no number gives
    // nothing: the dialog puts the focus on it.
    struct RoundOff {
        QString charged;
        std::optional<QString> change;
    };
    static std::optional<RoundOff> roundOff(const QString& chargedText,
                                            const QString& tenderedText);

    // The amount charged, as bdss stores it (positive in return mode); a text that is no number
    // gives nothing, and the sale must not be booked.
    static std::optional<data::Money> chargedAmount(const QString& chargedText);

  private:
    data::Money due_;
    bool returnMode_;
};

}  // namespace pos
