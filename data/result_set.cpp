// ResultSet: rows kept in memory; the filter and sort work on an index of visible rows.
#include "data/result_set.h"

#include "data/sql_error.h"

#include <algorithm>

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

ResultSet::ResultSet(QStringList columns, std::vector<ColumnKind> kinds)
    : columns_(std::move(columns)), kinds_(std::move(kinds)) {
    kinds_.resize(columns_.size(), ColumnKind::Other);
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

QVariant ResultSet::value(int row, QStringView column) const {
    return cell(row, requireColumn(column));
}

QString ResultSet::text(int row, int column) const {
    return ValueText(cell(row, column));
}
QString ResultSet::text(int row, QStringView column) const {
    return text(row, requireColumn(column));
}

qint64 ResultSet::integer(int row, int column) const {
    const QVariant& v = cell(row, column);
    if (v.typeId() == QMetaType::Double) return qRound64(v.toDouble());
    if (v.userType() == qMetaTypeId<Money>()) return qRound64(v.value<Money>().toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? qRound64(d) : 0;
    }
    return v.toLongLong();
}
qint64 ResultSet::integer(int row, QStringView column) const {
    return integer(row, requireColumn(column));
}

Money ResultSet::money(int row, int column) const {
    const QVariant& v = cell(row, column);
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::QString:
            return MoneyFromStored(v, columns_.at(column));
        default:
            if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>();
            return Money();
    }
}
Money ResultSet::money(int row, QStringView column) const {
    return money(row, requireColumn(column));
}

QDate ResultSet::date(int row, int column) const {
    const QVariant& v = cell(row, column);
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
QDate ResultSet::date(int row, QStringView column) const {
    return date(row, requireColumn(column));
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
    rebuildOrder();
}

void ResultSet::rebuildOrder() {
    order_.clear();
    for (int r = 0; r < int(rows_.size()); ++r)
        if (!filter_ || filter_(*this, r)) order_.push_back(r);
    if (sortColumn_ < 0 || sortColumn_ >= columnCount()) return;
    // Each row's key is worked out once: comparing converted values on every step of the sort
    // is what makes a large list slow.
    struct Key {
        int rank;  // 0 null, 1 number, 2 text
        double number;
        QString text;  // case-folded
    };
    const int c = sortColumn_;
    std::vector<Key> keys(rows_.size());
    for (int r : order_) {
        const QVariant& v = rows_[r][c];
        if (v.isNull())
            keys[r] = {0, 0, {}};
        else if (isNumber(v))
            keys[r] = {1, numberOf(v), {}};
        else
            keys[r] = {2, 0, v.toString().toCaseFolded()};
    }
    const bool asc = sortOrder_ == Qt::AscendingOrder;
    auto less = [&](int a, int b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.rank != y.rank) return x.rank < y.rank;
        if (x.rank == 1) return x.number < y.number;
        return x.text < y.text;
    };
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return asc ? less(a, b) : less(b, a); });
}

int ResultSet::locate(int column, const QVariant& wanted, int from) const {
    for (int r = std::max(from, 0); r < rowCount(); ++r)
        if (CompareValues(cell(r, column), wanted) == 0) return r;
    return -1;
}

void ResultSet::appendRow(std::vector<QVariant> row) {
    row.resize(columns_.size());
    rows_.push_back(std::move(row));
    const int r = int(rows_.size()) - 1;
    // Appending keeps the view simple: a new row shows at the end when it passes the filter.
    if (!filter_ || filter_(*this, r)) order_.push_back(r);
}

}  // namespace data
