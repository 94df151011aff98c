// The checks of a shop database, as SQLite statements over the whole tables.
#include "data/maintenance/check.h"

#include <QRegularExpression>
#include <functional>

namespace data {

namespace {

using Level = CheckLine::Level;

// Long lists are cut: a damaged database should not bury the mail in lines.
constexpr int kMostLines = 50;

// Gathers one section's findings straight into the shared output and keeps counting past
// kMostLines, so close() can report how many lines were dropped. The level of the last added
// finding labels that summary line. Example: 53 findings push 50 lines, then close() adds "... and
// 3 more".
class Findings {
  public:
    explicit Findings(std::vector<CheckLine>& out) : out_(out) {}
    void add(Level level, const QString& text) {
        // The count grows on every call, even past the cap, because close() needs the full number.
        if (++count_ <= kMostLines) out_.push_back({level, text});
        level_ = level;
    }
    // The "ok" line when nothing was found, or how many lines were left out.
    void close(const QString& okText) {
        // The ok line appears only when add() was never called, so close() belongs after the
        // section's last add().
        if (count_ == 0) out_.push_back({Level::Ok, okText});
        if (count_ > kMostLines)
            out_.push_back({level_, QStringLiteral("... and %1 more").arg(count_ - kMostLines)});
    }

  private:
    std::vector<CheckLine>& out_;
    int count_ = 0;
    Level level_ = Level::Ok;
};

void checkIntegrity(Database& db, std::vector<CheckLine>& out) {
    // integrity_check(100) returns at most 100 rows, and a healthy file gives the single row "ok".
    // That row is skipped, so the section ends with its own ok line.
    const ResultSet rs = db.queryNative(QStringLiteral("PRAGMA integrity_check(100)"));
    Findings f(out);
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.text(r, 0) != u"ok")
            f.add(Level::Fault, QStringLiteral("integrity: ") + rs.text(r, 0));
    f.close(QStringLiteral("integrity"));
}

void checkDocuments(Database& db, std::vector<CheckLine>& out) {
    Findings f(out);
    // Settlement writes the header into every line at once: a settled document (one whose lines
    // carry a date) has it on all of them, the same on all of them.
    const ResultSet sales = db.queryNative(QStringLiteral(
        "SELECT luishuihao, count(*), sum(riqi IS NULL OR kehubianhao IS NULL), "
        "count(DISTINCT riqi), count(DISTINCT kehubianhao) FROM xf "
        "WHERE luishuihao IS NOT NULL AND chanpinbianhao IS NOT NULL AND chanpinbianhao <> "
        "'产品编号' "
        "GROUP BY luishuihao HAVING max(riqi) IS NOT NULL AND "
        "(sum(riqi IS NULL OR kehubianhao IS NULL) > 0 OR count(DISTINCT riqi) > 1 OR "
        "count(DISTINCT kehubianhao) > 1) ORDER BY luishuihao"));
    // HAVING max(riqi) IS NOT NULL leaves out documents with no dated line. The '产品编号' rows are
    // left out here and counted by checkPlaceholders. Column 2 counts lines missing a date or
    // customer; when it is 0, the document was selected only for differing dates or customers,
    // which gets the second message.
    for (int r = 0; r < sales.rowCount(); ++r) {
        const qint64 lines = sales.integer(r, 1), headless = sales.integer(r, 2);
        f.add(Level::Fault,
              headless > 0
                  ? QStringLiteral("document %1 (xf): %2 of %3 lines without date or customer")
                        .arg(sales.text(r, 0))
                        .arg(headless)
                        .arg(lines)
                  : QStringLiteral("document %1 (xf): lines with different dates or customers")
                        .arg(sales.text(r, 0)));
    }
    // A purchase or purchase return is written whole in one step.
    const ResultSet purchases = db.queryNative(QStringLiteral(
        "SELECT liushuihao, count(*), "
        "sum(cpbh IS NULL OR riqi IS NULL OR shuliang IS NULL OR leibei IS NULL) FROM inout "
        "WHERE cpbh IS NULL OR cpbh <> '产品编号' GROUP BY liushuihao "
        "HAVING sum(cpbh IS NULL OR riqi IS NULL OR shuliang IS NULL OR leibei IS NULL) > 0 OR "
        "count(DISTINCT riqi) > 1 OR count(DISTINCT leibei) > 1 ORDER BY liushuihao"));
    // No date condition applies here, so every purchase document is checked. A row with a null
    // cpbh passes the WHERE and counts as incomplete.
    for (int r = 0; r < purchases.rowCount(); ++r) {
        const qint64 incomplete = purchases.integer(r, 2);
        f.add(Level::Fault,
              incomplete > 0
                  ? QStringLiteral("document %1 (inout): %2 of %3 lines without product, date, "
                                   "quantity or kind")
                        .arg(purchases.text(r, 0))
                        .arg(incomplete)
                        .arg(purchases.integer(r, 1))
                  : QStringLiteral("document %1 (inout): lines with different dates or kinds")
                        .arg(purchases.text(r, 0)));
    }
    f.close(QStringLiteral("settled documents whole"));
}

// The day a document number was drawn: the six digits yymmdd after its letters.
QDate dayOfNumber(const QString& number) {
    // Letters, then at least six digits: the first three pairs give year 2000+yy, month and day,
    // and any further digits are ignored. A pair such as month 13 yields an invalid QDate, which
    // callers treat like a number that does not match.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]+(\\d\\d)(\\d\\d)(\\d\\d)\\d*$"));
    const auto m = form.match(number);
    if (!m.hasMatch()) return {};
    return QDate(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

void checkPlaceholders(Database& db, const QDate& today, std::vector<CheckLine>& out) {
    Findings f(out);
    const auto look = [&](const char* table, const QString& sql) {
        const ResultSet rs = db.queryNative(sql);
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString number = rs.text(r, 0);
            const QDate day = dayOfNumber(number);
            // A number from yesterday or today is skipped, since its screen may still be open; one
            // from two days back is reported. A number whose day cannot be read is always
            // reported.
            if (day.isValid() && day >= today.addDays(-1)) continue;
            f.add(Level::Fault, QStringLiteral("number-holding row %1 (%2) from %3")
                                    .arg(number, QLatin1String(table),
                                         day.isValid() ? day.toString(Qt::ISODate)
                                                       : QStringLiteral("an unknown day")));
        }
    };
    // In xf a number-holding row has no date and either no product or the literal '产品编号' as
    // product.
    look("xf", QStringLiteral("SELECT DISTINCT luishuihao FROM xf WHERE riqi IS NULL AND "
                              "(chanpinbianhao IS NULL OR chanpinbianhao = '产品编号') "
                              "ORDER BY luishuihao"));
    // In inout only the '产品编号' product marks such a row, whatever its date.
    look("inout", QStringLiteral("SELECT DISTINCT liushuihao FROM inout WHERE cpbh = '产品编号' "
                                 "ORDER BY liushuihao"));
    f.close(QStringLiteral("no number-holding row older than a day"));
}

void checkStock(Database& db, std::vector<CheckLine>& out) {
    Findings f(out);
    // The expected stock is purchases (进货) minus returns (退货) minus sold quantities, with a null
    // stock and a product without movements both counting as 0. Only '计库存产品' products are
    // compared. Example: 10 bought, 2 returned and 5 sold give 3, so a kucun of 4 is reported.
    const ResultSet rs = db.queryNative(QStringLiteral(
        "SELECT s.bianhao, coalesce(s.kucun, 0), coalesce(p.moved, 0) - coalesce(x.sold, 0) "
        "FROM spinfo s "
        "LEFT JOIN (SELECT cpbh, sum(CASE WHEN leibei = '进货' THEN shuliang "
        "  WHEN leibei = '退货' THEN -shuliang ELSE 0 END) AS moved FROM inout GROUP BY cpbh) p "
        "  ON p.cpbh = s.bianhao "
        "LEFT JOIN (SELECT chanpinbianhao, sum(xiaoshoushuliang) AS sold FROM xf "
        "  WHERE chanpinbianhao IS NOT NULL GROUP BY chanpinbianhao) x "
        "  ON x.chanpinbianhao = s.bianhao "
        "WHERE s.cptype = '计库存产品' AND "
        "coalesce(s.kucun, 0) <> coalesce(p.moved, 0) - coalesce(x.sold, 0) ORDER BY s.bianhao"));
    // These are warnings, so HasFault() ignores them.
    for (int r = 0; r < rs.rowCount(); ++r)
        f.add(Level::Warning, QStringLiteral("stock %1: %2 on hand, movements give %3")
                                  .arg(rs.text(r, 0))
                                  .arg(rs.integer(r, 1))
                                  .arg(rs.integer(r, 2)));
    f.close(QStringLiteral("stock agrees with purchases, returns and sales"));
}

}  // namespace

// The sections run in this order and all append to `out`. If a statement throws midway, the lines
// that section already added stay, its close() is never reached, and one Fault line naming the
// section follows.
std::vector<CheckLine> CheckShopDatabase(Database& db, const QDate& today) {
    std::vector<CheckLine> out;
    // A damaged file can make any of the statements fail: that is a finding too.
    const auto run = [&](const char* section, const std::function<void()>& check) {
        try {
            check();
        } catch (const SqlError& e) {
            out.push_back(
                {Level::Fault, QLatin1String(section) + QStringLiteral(": ") + e.message()});
        }
    };
    run("integrity", [&] { checkIntegrity(db, out); });
    run("documents", [&] { checkDocuments(db, out); });
    run("number-holding rows", [&] { checkPlaceholders(db, today, out); });
    run("stock", [&] { checkStock(db, out); });
    return out;
}

// Only Fault lines count; warnings, ok lines and an empty list give false.
bool HasFault(const std::vector<CheckLine>& lines) {
    for (const CheckLine& l : lines)
        if (l.level == Level::Fault) return true;
    return false;
}

}  // namespace data
