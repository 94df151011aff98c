// ResultSet: typed column storage; the filter and sort work on an index of visible rows.
#include "data/result_set.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

#include "data/sql_error.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace data {
namespace {

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::Bool:
            return true;
        default:
            return v.userType() == qMetaTypeId<Money>();
    }
}

double numberOf(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>().toDouble();
    return v.toDouble();
}

qint64 integerOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return qRound64(v.toDouble());
    if (v.userType() == qMetaTypeId<Money>()) return qRound64(v.value<Money>().toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? qRound64(d) : 0;
    }
    return v.toLongLong();
}

Money moneyOf(const QVariant& v, const QString& column) {
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::QString:
            return MoneyFromStored(v, column);
        default:
            if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>();
            return Money();
    }
}

QDate dateOf(const QString& text) {
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// A storage larger than this gives its memory back to the system when it goes.
constexpr qsizetype kTrimBytes = 32 * 1024 * 1024;

}  // namespace

Money MoneyFromStored(const QVariant& v, const QString& column) {
    std::optional<Money> m;
    Money::ParseFailure why = Money::ParseFailure::NotANumber;
    switch (v.typeId()) {
        case QMetaType::Double:
            m = Money::fromDoubleChecked(v.toDouble());
            break;
        case QMetaType::LongLong:
        case QMetaType::Int:
            m = Money::fromYuanChecked(v.toLongLong());
            break;
        default:  // text in a money column: its number, else 0
            m = Money::parse(v.toString(), 4, &why);
            if (!m && why == Money::ParseFailure::NotANumber) m = Money();
    }
    if (!m)
        throw SqlError(QStringLiteral("数据库中的金额超出范围: %1 = %2").arg(column, ValueText(v)));
    return *m;
}

QString ValueText(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>().toPlainString();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

int CompareValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = numberOf(a), y = numberOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(ValueText(a), ValueText(b), Qt::CaseInsensitive);
}

// ---- storage ----

// The distinct texts of a column as UTF-8, one after another, found again through a hash
// table. A column whose texts hardly repeat (codes, names) stops looking them up: each text is
// then kept as it comes, which costs less than the look-up.
struct TextPool {
    std::vector<char> bytes;
    std::vector<quint64> ends;    // end of each text in `bytes`
    std::vector<quint32> hashes;  // of each text, while looking up
    std::vector<quint32> table;   // text number + 1; 0 is free
    bool interning = true;
    qint64 added = 0;

    int count() const { return int(ends.size()); }
    QByteArrayView view(int id) const {
        const quint64 begin = id == 0 ? 0 : ends[size_t(id) - 1];
        return {bytes.data() + begin, qsizetype(ends[size_t(id)] - begin)};
    }
    QString string(int id) const {
        const QByteArrayView v = view(id);
        return QString::fromUtf8(v.data(), v.size());
    }
    int push(const char* s, qsizetype n) {
        bytes.insert(bytes.end(), s, s + n);
        ends.push_back(bytes.size());
        return int(ends.size()) - 1;
    }
    void place(quint32 hash, int id) {
        const size_t mask = table.size() - 1;
        size_t i = hash & mask;
        while (table[i]) i = (i + 1) & mask;
        table[i] = quint32(id) + 1;
    }
    int add(const char* s, qsizetype n) {
        ++added;
        if (!interning) return push(s, n);
        // After a few thousand texts: mostly new ones means a column of unique values.
        if (added == 4096 && count() > 3072) {
            interning = false;
            std::vector<quint32>().swap(table);
            std::vector<quint32>().swap(hashes);
            return push(s, n);
        }
        const QByteArrayView text(s, n);
        const auto hash = quint32(qHash(text, 0));
        if (table.size() < 2 * (ends.size() + 1)) {
            table.assign(std::max<size_t>(64, table.size() * 2), 0);
            for (int id = 0; id < count(); ++id) place(hashes[size_t(id)], id);
        }
        const size_t mask = table.size() - 1;
        for (size_t i = hash & mask; table[i]; i = (i + 1) & mask) {
            const int id = int(table[i]) - 1;
            if (hashes[size_t(id)] == hash && view(id) == text) return id;
        }
        const int id = push(s, n);
        hashes.push_back(hash);
        place(hash, id);
        return id;
    }
    qsizetype bytesHeld() const {
        return qsizetype(bytes.capacity() + ends.capacity() * 8 + hashes.capacity() * 4 +
                         table.capacity() * 4);
    }
};

// What one cell holds; the payload says the rest.
enum class CellType : quint8 { Null, Integer, Real, Money, Text, Other };

struct ResultSet::Column {
    std::vector<quint8> types;  // one per row; empty while every row has `uniform`
    CellType uniform = CellType::Null;
    std::vector<qint64> payload;  // the integer, the real's bits, money units, text or other no.
    TextPool texts;
    std::vector<QVariant> others;        // values of no type above (dates, blobs, ...)
    mutable std::vector<int> textRanks;  // sort rank of each text, made on the first sort

    CellType type(int row) const { return types.empty() ? uniform : CellType(types[size_t(row)]); }
    void add(CellType t, qint64 p) {
        if (payload.empty()) uniform = t;
        if (types.empty() && t != uniform) types.assign(payload.size(), quint8(uniform));
        if (!types.empty()) types.push_back(quint8(t));
        payload.push_back(p);
    }
    bool hasOthers() const { return !others.empty(); }
    qsizetype bytesHeld() const {
        return qsizetype(types.capacity() + payload.capacity() * 8 + others.capacity() * 16 +
                         textRanks.capacity() * 4) +
               texts.bytesHeld();
    }
};

struct ResultSet::Storage {
    std::vector<Column> columns;
    int rows = 0;

    explicit Storage(int columnCount) : columns(size_t(columnCount)) {}
    Storage(const Storage&) = default;
    ~Storage() {
        qsizetype held = 0;
        for (const Column& c : columns) held += c.bytesHeld();
        columns.clear();
#if defined(__GLIBC__)
        // Large lists leave the heap in pieces the allocator keeps; hand them back at once.
        if (held > kTrimBytes) malloc_trim(0);
#endif
    }
};

ResultSet::ResultSet(QStringList columns, std::vector<ColumnKind> kinds)
    : columns_(std::move(columns)),
      kinds_(std::move(kinds)),
      data_(std::make_shared<Storage>(int(columns_.size()))) {
    kinds_.resize(columns_.size(), ColumnKind::Other);
}

int ResultSet::sourceRowCount() const {
    if (!base_.empty()) return int(base_.size());
    return data_ ? data_->rows : 0;
}

int ResultSet::columnIndex(QStringView name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (QStringView(columns_[i]).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int ResultSet::requireColumn(QStringView name) const {
    const int c = columnIndex(name);
    if (c < 0) throw SqlError(QStringLiteral("结果中没有列: %1").arg(name.toString()));
    return c;
}

QVariant ResultSet::variantAt(int storedRow, int column) const {
    const Column& col = data_->columns.at(size_t(column));
    const qint64 p = col.payload.at(size_t(storedRow));
    switch (col.type(storedRow)) {
        case CellType::Null:
            return {};
        case CellType::Integer:
            return QVariant(p);
        case CellType::Real:
            return QVariant(std::bit_cast<double>(p));
        case CellType::Money:
            return QVariant::fromValue(Money::fromUnits(p));
        case CellType::Text:
            return QVariant(col.texts.string(int(p)));
        case CellType::Other:
            return col.others[size_t(p)];
    }
    return {};
}

QVariant ResultSet::value(int row, QStringView column) const {
    return value(row, requireColumn(column));
}

bool ResultSet::isNull(int row, int column) const {
    const int s = stored(row);
    return data_->columns.at(size_t(column)).type(s) == CellType::Null;
}

QString ResultSet::text(int row, int column) const {
    const int s = stored(row);
    const Column& col = data_->columns.at(size_t(column));
    const qint64 p = col.payload[size_t(s)];
    switch (col.type(s)) {
        case CellType::Null:
            return {};
        case CellType::Integer:
            return QString::number(p);
        case CellType::Real:
            return QString::number(std::bit_cast<double>(p), 'g', 15);
        case CellType::Money:
            return Money::fromUnits(p).toPlainString();
        case CellType::Text:
            return col.texts.string(int(p));
        case CellType::Other:
            return ValueText(col.others[size_t(p)]);
    }
    return {};
}
QString ResultSet::text(int row, QStringView column) const {
    return text(row, requireColumn(column));
}

qint64 ResultSet::integer(int row, int column) const {
    const int s = stored(row);
    const Column& col = data_->columns.at(size_t(column));
    const qint64 p = col.payload[size_t(s)];
    switch (col.type(s)) {
        case CellType::Null:
            return 0;
        case CellType::Integer:
            return p;
        case CellType::Real:
            return qRound64(std::bit_cast<double>(p));
        case CellType::Money:
            return qRound64(Money::fromUnits(p).toDouble());
        default:
            return integerOf(variantAt(s, column));
    }
}
qint64 ResultSet::integer(int row, QStringView column) const {
    return integer(row, requireColumn(column));
}

Money ResultSet::money(int row, int column) const {
    const int s = stored(row);
    const Column& col = data_->columns.at(size_t(column));
    switch (col.type(s)) {
        case CellType::Null:
            return Money();
        case CellType::Money:
            return Money::fromUnits(col.payload[size_t(s)]);
        default:
            return moneyOf(variantAt(s, column), columns_.at(column));
    }
}
Money ResultSet::money(int row, QStringView column) const {
    return money(row, requireColumn(column));
}

QDate ResultSet::date(int row, int column) const {
    const int s = stored(row);
    const Column& col = data_->columns.at(size_t(column));
    switch (col.type(s)) {
        case CellType::Null:
            return {};
        case CellType::Text:
            return dateOf(col.texts.string(int(col.payload[size_t(s)])));
        default: {
            const QVariant v = variantAt(s, column);
            if (v.typeId() == QMetaType::QDate) return v.toDate();
            return dateOf(v.toString());
        }
    }
}
QDate ResultSet::date(int row, QStringView column) const {
    return date(row, requireColumn(column));
}

int ResultSet::textId(int sourceRow, int column) const {
    const int s = storedSource(sourceRow);
    const Column& col = data_->columns.at(size_t(column));
    return col.type(s) == CellType::Text ? int(col.payload[size_t(s)]) : -1;
}

int ResultSet::distinctTextCount(int column) const {
    return data_ ? data_->columns.at(size_t(column)).texts.count() : 0;
}

QString ResultSet::distinctText(int column, int id) const {
    return data_->columns.at(size_t(column)).texts.string(id);
}

std::vector<char> ResultSet::matchTexts(int column,
                                        const std::function<bool(const QString&)>& test) const {
    const int n = distinctTextCount(column);
    std::vector<char> out(size_t(n), 0);
    for (int id = 0; id < n; ++id) out[size_t(id)] = test(distinctText(column, id)) ? 1 : 0;
    return out;
}

void ResultSet::setRowFilter(RowPredicate predicate) {
    filter_ = std::move(predicate);
    rebuildOrder();
}

void ResultSet::clearRowFilter() {
    filter_ = nullptr;
    rebuildOrder();
}

void ResultSet::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    sorted_.clear();
    rebuildOrder();
}

void ResultSet::rebuildOrder() {
    const int n = sourceRowCount();
    if (sortColumn_ < 0 || sortColumn_ >= columnCount()) {
        order_.clear();
        for (int r = 0; r < n; ++r)
            if (!filter_ || filter_(*this, r)) order_.push_back(r);
        return;
    }
    // Every row is sorted once per sort; a filter then keeps the rows it passes in that order,
    // which is the order a stable sort of just those rows gives. Typing into a search box over
    // a sorted list so costs no sort.
    if (sorted_.size() != size_t(n)) {
        order_.resize(size_t(n));
        std::iota(order_.begin(), order_.end(), 0);
        sortOrder();
        sorted_ = order_;
    }
    order_.clear();
    for (int r : sorted_)
        if (!filter_ || filter_(*this, r)) order_.push_back(r);
}

namespace {

// A double's bits as an unsigned number that orders as the double does (negative numbers
// below positive ones).
quint64 orderedBits(double d) {
    const auto bits = std::bit_cast<quint64>(d == 0 ? 0.0 : d);  // -0 sorts with 0
    return (bits & (quint64(1) << 63)) ? ~bits : bits | (quint64(1) << 63);
}

// Stable sort of rows by (rank, number), least first when ascending and greatest first when
// not, equal rows keeping their order either way: a least-significant-byte radix sort over
// contiguous (key, row) pairs, which skips the bytes every key shares. A million amounts sort
// in a few passes over memory instead of a comparison sort's scattered look-ups.
template <typename KeyOf>
void radixSortByKey(std::vector<int>& rows, bool ascending, KeyOf keyOf) {
    struct Item {
        quint64 key;
        int rank;
        int row;
    };
    std::vector<Item> items(rows.size()), spare(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto [rank, number] = keyOf(rows[i]);
        const quint64 key = orderedBits(number);
        items[i] = {ascending ? key : ~key, ascending ? rank : 2 - rank, rows[i]};
    }
    std::array<size_t, 257> counts{};
    for (int shift = 0; shift < 64; shift += 8) {
        counts.fill(0);
        for (const Item& it : items) ++counts[((it.key >> shift) & 0xff) + 1];
        if (std::find(counts.begin() + 1, counts.end(), items.size()) != counts.end())
            continue;  // every key has the same byte here
        std::partial_sum(counts.begin(), counts.end(), counts.begin());
        for (const Item& it : items) spare[counts[(it.key >> shift) & 0xff]++] = it;
        items.swap(spare);
    }
    // Last, the rank (null, number, text), stably.
    counts.fill(0);
    for (const Item& it : items) ++counts[size_t(it.rank) + 1];
    std::partial_sum(counts.begin(), counts.begin() + 4, counts.begin());
    for (const Item& it : items) rows[counts[size_t(it.rank)]++] = it.row;
}

}  // namespace

void ResultSet::sortOrder() {
    const Column& col = data_->columns[size_t(sortColumn_)];
    const bool asc = sortOrder_ == Qt::AscendingOrder;
    // Each row's key is worked out once: comparing converted values on every step of the sort
    // is what makes a large list slow. Texts are ranked once per distinct text (case-folded).
    if (col.textRanks.size() != size_t(col.texts.count())) {
        const int n = col.texts.count();
        std::vector<QString> folded(static_cast<size_t>(n));
        for (int id = 0; id < n; ++id) folded[size_t(id)] = col.texts.string(id).toCaseFolded();
        std::vector<int> ids(static_cast<size_t>(n));
        std::iota(ids.begin(), ids.end(), 0);
        std::sort(ids.begin(), ids.end(),
                  [&](int a, int b) { return folded[size_t(a)] < folded[size_t(b)]; });
        col.textRanks.assign(size_t(n), 0);
        for (int k = 1; k < n; ++k)
            col.textRanks[size_t(ids[size_t(k)])] =
                col.textRanks[size_t(ids[size_t(k - 1)])] +
                (folded[size_t(ids[size_t(k)])] == folded[size_t(ids[size_t(k - 1)])] ? 0 : 1);
    }
    struct Key {
        int rank;       // 0 null, 1 number, 2 text
        double number;  // the number, or the text's rank
    };
    // Cells of no stored type are rare; where a column has them, its texts compare as strings.
    const bool strings = col.hasOthers();
    std::vector<Key> keys(static_cast<size_t>(sourceRowCount()));
    std::vector<QString> folded;
    if (strings) folded.resize(keys.size());
    bool numbers = false;
    for (int r : order_) {
        const int s = storedSource(r);
        const qint64 p = col.payload[size_t(s)];
        Key& k = keys[size_t(r)];
        switch (col.type(s)) {
            case CellType::Null:
                k = {0, 0};
                break;
            case CellType::Integer:
                k = {1, double(p)};
                break;
            case CellType::Real:
                k = {1, std::bit_cast<double>(p)};
                break;
            case CellType::Money:
                k = {1, Money::fromUnits(p).toDouble()};
                break;
            case CellType::Text:
                k = {2, double(col.textRanks[size_t(p)])};
                if (strings) folded[size_t(r)] = col.texts.string(int(p)).toCaseFolded();
                break;
            case CellType::Other: {
                const QVariant& v = col.others[size_t(p)];
                if (isNumber(v)) {
                    k = {1, numberOf(v)};
                } else {
                    k = {2, 0};
                    folded[size_t(r)] = v.toString().toCaseFolded();
                }
                break;
            }
        }
        numbers = numbers || k.rank == 1;
    }
    if (!numbers && !strings) {
        // Nulls and texts only: the keys are small whole numbers, and a counting sort by them
        // keeps equal rows in their order.
        const int buckets = col.texts.count() + 1;
        auto bucket = [&](int r) {
            const Key& k = keys[size_t(r)];
            const int b = k.rank == 0 ? 0 : int(k.number) + 1;
            return asc ? b : buckets - 1 - b;
        };
        std::vector<int> starts(size_t(buckets) + 1, 0);
        for (int r : order_) ++starts[size_t(bucket(r)) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        std::vector<int> sorted(order_.size());
        for (int r : order_) sorted[size_t(starts[size_t(bucket(r))]++)] = r;
        order_.swap(sorted);
        return;
    }
    if (!strings) {
        radixSortByKey(order_, asc, [&](int r) {
            const Key& k = keys[size_t(r)];
            return std::pair{k.rank, k.number};
        });
        return;
    }
    auto less = [&](int a, int b) {
        const Key& x = keys[size_t(a)];
        const Key& y = keys[size_t(b)];
        if (x.rank != y.rank) return x.rank < y.rank;
        if (x.rank == 2) return folded[size_t(a)] < folded[size_t(b)];
        return x.number < y.number;
    };
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return asc ? less(a, b) : less(b, a); });
}

int ResultSet::locate(int column, const QVariant& wanted, int from) const {
    const Column& col = data_->columns.at(size_t(column));
    // Each distinct text is compared once, when a row first shows it.
    std::vector<signed char> same(size_t(col.texts.count()), -1);
    for (int r = std::max(from, 0); r < rowCount(); ++r) {
        const int s = stored(r);
        if (col.type(s) == CellType::Text) {
            const auto id = size_t(col.payload[size_t(s)]);
            if (same[id] < 0) same[id] = CompareValues(variantAt(s, column), wanted) == 0 ? 1 : 0;
            if (same[id]) return r;
        } else if (CompareValues(variantAt(s, column), wanted) == 0) {
            return r;
        }
    }
    return -1;
}

ResultSet ResultSet::selectRows(const std::vector<int>& rows) const {
    ResultSet out;
    out.columns_ = columns_;
    out.kinds_ = kinds_;
    out.data_ = data_ ? data_ : std::make_shared<Storage>(columnCount());
    out.base_.reserve(rows.size());
    for (int r : rows) out.base_.push_back(stored(r));
    out.order_.resize(rows.size());
    std::iota(out.order_.begin(), out.order_.end(), 0);
    return out;
}

ResultSet::Column& ResultSet::writable(int column) {
    // Checked once a row: a copy that appends rows gets storage of its own, and the rows it
    // shared stay as they were.
    if (column == 0 || !data_) {
        if (!data_) data_ = std::make_shared<Storage>(columnCount());
        if (data_.use_count() > 1) data_ = std::make_shared<Storage>(*data_);
    }
    return data_->columns[size_t(column)];
}

void ResultSet::reserve(int rows) {
    order_.reserve(size_t(rows));
    if (!data_ || data_.use_count() > 1) return;
    for (Column& c : data_->columns) c.payload.reserve(size_t(rows));
}

void ResultSet::addNull() {
    writable(nextColumn_++).add(CellType::Null, 0);
}
void ResultSet::addInteger(qint64 v) {
    writable(nextColumn_++).add(CellType::Integer, v);
}
void ResultSet::addReal(double v) {
    writable(nextColumn_++).add(CellType::Real, std::bit_cast<qint64>(v));
}
void ResultSet::addMoney(Money v) {
    writable(nextColumn_++).add(CellType::Money, v.units());
}
void ResultSet::addText(const char* utf8, qsizetype size) {
    Column& c = writable(nextColumn_++);
    c.add(CellType::Text, c.texts.add(utf8, size));
}

void ResultSet::addValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return addNull();
    if (v.userType() == qMetaTypeId<Money>()) return addMoney(v.value<Money>());
    switch (v.typeId()) {
        case QMetaType::LongLong:
            return addInteger(v.toLongLong());
        case QMetaType::Double:
            return addReal(v.toDouble());
        case QMetaType::QString: {
            const QByteArray utf8 = v.toString().toUtf8();
            return addText(utf8.constData(), utf8.size());
        }
        default: {
            Column& c = writable(nextColumn_++);
            c.others.push_back(v);
            c.add(CellType::Other, qint64(c.others.size()) - 1);
        }
    }
}

void ResultSet::endRow() {
    while (nextColumn_ < columnCount()) addNull();
    nextColumn_ = 0;
    if (!data_) data_ = std::make_shared<Storage>(columnCount());
    const int s = data_->rows++;
    sorted_.clear();
    int r = s;
    if (!base_.empty()) {
        base_.push_back(s);
        r = int(base_.size()) - 1;
    }
    // Appending keeps the view simple: a new row shows at the end when it passes the filter.
    if (!filter_ || filter_(*this, r)) order_.push_back(r);
}

void ResultSet::appendRow(std::vector<QVariant> row) {
    row.resize(size_t(columnCount()));
    for (const QVariant& v : row) addValue(v);
    endRow();
}

qsizetype ResultSet::storageBytes() const {
    qsizetype held = qsizetype(base_.capacity() + order_.capacity()) * 4;
    if (data_)
        for (const Column& c : data_->columns) held += c.bytesHeld();
    return held;
}

}  // namespace data
