// Record codes and document numbers from the highest existing value with the same prefix.
#include "data/codes.h"

#include "data/sql_text.h"

namespace data {
namespace {

// The highest value of `field` that starts with `stem`, plus one, as stem + six digits.
// The prefix is read as an index range (from the stem up to the stem followed by the highest
// character), highest first: the statement text and its plan stay the same for every stem, so
// one prepared statement serves every call, where a LIKE on a bound pattern is planned again
// for each new pattern. The column's NOCASE collation makes the range as case-blind as LIKE.
QString nextAfterMax(Database& db, const QString& field, const QString& table,
                     const QString& stem) {
    // The names go in quoted: a "]" or quote in them stays part of the name.
    const ResultSet rs = db.queryNative(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= :low AND %1 < :high ORDER BY %1 DESC LIMIT 1")
            .arg(QuotedName(field), QuotedName(table)),
        {{"low", stem},
         {"high", stem + QString(QChar::highSurrogate(0x10FFFF)) + QChar::lowSurrogate(0x10FFFF)}});
    const QVariant max = rs.isEmpty() ? QVariant() : rs.value(0, 0);
    qint64 next = 1;
    if (!max.isNull() && !max.toString().isEmpty()) {
        const QString digits = max.toString().right(6);
        bool ok = false;
        const qint64 last = digits.toLongLong(&ok);
        if (!ok || digits.size() != 6 || digits.startsWith(u'-') || digits.startsWith(u'+'))
            throw SqlError(
                QStringLiteral("'%1' 不是有效的编号，无法生成下一个编号").arg(max.toString()));
        next = last + 1;
    }
    if (next > 999999)
        throw SqlError(QStringLiteral("编号 %1 已用完，无法再生成新的编号").arg(stem));
    return stem + QString::number(next).rightJustified(6, u'0');
}

}  // namespace

QString NextCode(Database& db, const QString& field, const QString& table, const QString& prefix) {
    return nextAfterMax(db, field, table, prefix);
}

QString NextDocNo(Database& db, const QString& field, const QString& table, const QString& prefix,
                  const QDate& today) {
    return nextAfterMax(db, field, table, prefix + today.toString(QStringLiteral("yyMMdd")));
}

}  // namespace data
