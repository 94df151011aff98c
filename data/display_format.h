// Display formats of numbers, in the grids and on paper alike: "#,##0.00", "￥#,##0.00", "0",
// ",0.00;(,0.00)".
#pragma once

#include <QString>
#include <optional>

#include "data/money.h"

namespace data {

// Formats an exact amount by a pattern: text before the first digit placeholder is a prefix,
// text after the last one a suffix; "," asks for thousands separators; zeros after "." are
// decimals always shown, "#" after "." decimals shown when not zero. A second section after
// ";" formats negative amounts (given their absolute value). Rounds half away from zero. An
// empty pattern gives the shortest exact text ("12.5").
QString formatMoney(data::Money value, const QString& pattern);

// A pattern read once, for formatting many amounts by it (a column of a list or a report):
// format(v) is formatMoney(v, pattern).
class MoneyFormat {
  public:
    explicit MoneyFormat(const QString& pattern = {});
    QString format(data::Money value) const;

  private:
    struct Section {
        bool fixed = false;  // no placeholder: the prefix is the whole text
        QString prefix;
        QString suffix;
        bool grouping = false;
        int minDecimals = 0;
        int maxDecimals = 0;
        QString format(data::Money value, bool withSign) const;
    };
    static Section readSection(const QString& section);

    bool numeric_;
    Section positive_;
    std::optional<Section> negative_;  // the section after ";"
};

// True when the pattern formats numbers (has a "0" or "#" placeholder).
bool isNumericFormat(const QString& pattern);

}  // namespace data
