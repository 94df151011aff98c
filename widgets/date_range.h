// DateRange: the "从："/"到" dates of a list screen, whether its last load used them, and the
// range text printed on its reports.
#pragma once

#include <QDate>
#include <QString>

namespace widgets {

struct DateRange {
    bool applied = false;  // true after "查询", false on open and after "全部"
    QDate from;
    QDate to;

    // "(从2024-03-01到2024-03-05)" when applied, else "(全部数据)".
    QString printText() const;
};

// What a drill-down screen reads from the screen that opened it.
class DateRangeSource {
  public:
    virtual ~DateRangeSource() = default;
    virtual DateRange dateRange() const = 0;
};

}  // namespace widgets
