// The purchase document's lines and its save.
#include "purchase/purchase_entry.h"

#include "data/codes.h"
#include "data/sql_gen.h"
#include "data/stock.h"

namespace purchase {

namespace {

// The document's rows as the batch query of the old screen had them; the generator writes the
// fields that are columns of inout and not null.
const QStringList BatchFields = {"cpbh", "jtjg",     "leibei",    "liushuihao", "overduedate",
                                 "riqi", "shuliang", "mingcheng", "guige",      "xinghao"};

// The generator is built once, on first use, as a function-local static, and is set to write only
// inserts into inout keyed by ID; every save shares this one instance.
const data::SqlGen& purchaseGenerator() {
    static const data::SqlGen gen = [] {
        data::SqlGen g;
        g.setTableName(QStringLiteral("inout"));
        g.setKeyField(QStringLiteral("ID"));
        g.setGenSqlTypes(data::SqlGen::Insert);
        return g;
    }();
    return gen;
}

}  // namespace

// Codes are compared without regard to case, so "ab01" finds the line of "AB01". The first match
// is the only one, because addProduct never adds a second line for a code that find already
// locates.
int PurchaseBatch::find(const QString& code) const {
    for (int r = 0; r < size(); ++r)
        if (lines_[r].code.compare(code, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

// The line lookup runs before the query, so a product already on the document costs no database
// read and keeps its typed quantity and price. A new line takes the code as spinfo spells it, not
// as typed, and otherwise keeps PurchaseLine's defaults.
int PurchaseBatch::addProduct(data::Database& db, const QString& code) {
    const int existing = find(code);
    if (existing >= 0) return existing;
    const data::ResultSet rs =
        db.query(QStringLiteral(
                     "Select bianhao,mingcheng,guige,xinghao from spinfo where bianhao = :bianhao"),
                 {{"bianhao", code}});
    // An empty result means no product has this code; -1 tells the caller that nothing was added.
    if (rs.isEmpty()) return -1;
    PurchaseLine line;
    line.code = rs.text(0, u"bianhao");
    line.name = rs.text(0, u"mingcheng");
    line.size = rs.text(0, u"guige");
    line.model = rs.text(0, u"xinghao");
    lines_.push_back(line);
    return size() - 1;
}

void PurchaseBatch::removeLine(int row) {
    if (row >= 0 && row < size()) lines_.erase(lines_.begin() + row);
}

// The product is taken in Money's smallest units. The builtin reports an overflow of the 64-bit
// result instead of wrapping, and that case yields nothing.
std::optional<data::Money> LineAmount(data::Money price, qint64 quantity) {
    std::int64_t units = 0;
    if (__builtin_mul_overflow(price.units(), quantity, &units)) return std::nullopt;
    return data::Money::fromUnits(units);
}

std::optional<data::Money> ReadAmount(const QString& text, const QString& field,
                                      basedata::EntryResult* refusal) {
    // The reason defaults to NotANumber, so only a parse that reports OutOfRange gets the range
    // text.
    data::Money::ParseFailure why = data::Money::ParseFailure::NotANumber;
    const std::optional<data::Money> amount = data::Money::parse(text, 4, &why);
    if (!amount)
        *refusal = basedata::EntryResult::refused(why == data::Money::ParseFailure::OutOfRange
                                                      ? data::MoneyOutOfRangeText(text)
                                                      : basedata::NotANumberText(text),
                                                  field);
    return amount;
}

basedata::EntryResult ReadPurchaseLine(PurchaseLine& line, const QString& quantity,
                                       const QString& price, const QString& expiry) {
    using basedata::EntryResult;
    EntryResult refusal;
    const std::optional<data::Money> typed = ReadAmount(quantity, "shuliang", &refusal);
    if (!typed) return refusal;
    // The quantity is parsed as Money so that a decimal text such as "1.5" is read at all. Any
    // remainder below one whole Scale means a fraction, and this is refused before the zero check.
    if (typed->units() % data::Money::Scale != 0)
        return EntryResult::refused(WholeQuantityText, "shuliang");
    if (typed->isZero()) return EntryResult::refused(ZeroQuantityText, "shuliang");
    const std::optional<data::Money> amount = ReadAmount(price, "jtjg", &refusal);
    if (!amount) return refusal;
    // Dividing by Scale turns the whole-number Money into the count, so "3" becomes 3. The
    // subtotal is computed only to prove that price × count fits; its value is dropped.
    const qint64 count = typed->units() / data::Money::Scale;
    if (!LineAmount(*amount, count))
        return EntryResult::refused(data::MoneyOutOfRangeText(price), "jtjg");
    // A blank expiry leaves the date invalid, which the line keeps as "no expiry". Any other text
    // must parse as yyyy-M-d, as "2025-6-30" does.
    QDate date;
    if (!expiry.trimmed().isEmpty()) {
        date = QDate::fromString(expiry.trimmed(), QStringLiteral("yyyy-M-d"));
        if (!date.isValid()) return EntryResult::refused(BadExpiryText, "overduedate");
    }
    // The line is changed only after every field has passed, so each refusal above leaves it as it
    // was.
    line.quantity = count;
    line.price = *amount;
    line.expiry = date;
    return EntryResult::done({});
}

QString NextPurchaseNumber(data::Database& db, const QDate& today) {
    return data::NextDocNo(db, QStringLiteral("liushuihao"), QStringLiteral("inout"),
                           QStringLiteral("GSJH"), today);
}

PurchaseSaved SavePurchase(data::Database& db, const PurchaseBatch& batch, const QDate& date,
                           const QDate& today) {
    // Every line is checked before the empty test and before the transaction opens. The first zero
    // line is reported by its row, and nothing is written.
    for (int r = 0; r < batch.size(); ++r)
        if (batch.line(r).quantity == 0) return {false, ZeroQuantityText, {}, r};
    if (batch.isEmpty()) return {true, {}, {}, -1};
    try {
        // The number is taken inside the transaction, so it is drawn again at save time and
        // commits together with the rows that carry it.
        data::Transaction tx(db);
        const QString number = NextPurchaseNumber(db, today).trimmed();
        data::RowSet rows(BatchFields);
        for (const PurchaseLine& l : batch.lines()) {
            // Each row's values follow BatchFields' order: code, price, kind, number, expiry (null
            // when invalid), date, quantity, name, size, model.
            rows.insertRow({l.code, QVariant::fromValue(l.price), PurchaseKind, number,
                            l.expiry.isValid() ? QVariant(l.expiry) : QVariant(), date, l.quantity,
                            l.name, l.size, l.model});
        }
        purchaseGenerator().execute(db, rows);
        // The cost first: the average weighs the new price against the stock held before.
        for (const PurchaseLine& l : batch.lines()) {
            // The price is passed rounded to 2 decimals. The average runs before kucun is raised.
            data::UpdateAveragePrice(db, l.code, l.quantity, l.price.rounded(2));
            db.exec(QStringLiteral("update spinfo set kucun = kucun + :shuliang where bianhao = "
                                   ":bianhao"),
                    {{"shuliang", l.quantity}, {"bianhao", l.code}});
        }
        tx.commit();
        return {true, {}, number, -1};
    } catch (const data::SqlError& e) {
        return {false, SaveErrorPrefix + e.message(), {}, -1};
    }
}

}  // namespace purchase
