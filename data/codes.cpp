// Record codes and document numbers from the highest existing value with the same prefix.
#include "data/codes.h"

#include "data/sql_text.h"

namespace data {
namespace {

// The highest value of `field` that starts with `stem`, plus one, as stem + six digits.
// The LIKE is served by the column's index (both compare without regard to case), also with
// its ESCAPE.
QString nextAfterMax(Database& db, const QString& field, const QString& table, const QString& stem) {
    // The names go in quoted (a "]" or quote in them stays part of the name) and the stem is
    // matched literally: its own % and _ are no wildcards.
    const ResultSet rs =
        db.queryNative(QStringLiteral("SELECT max(%1) FROM %2 WHERE %1 LIKE :pattern ESCAPE '\\'")
                           .arg(QuotedName(field), QuotedName(table)),
                       {{"pattern", LikePrefix(stem)}});
    const QVariant max = rs.isEmpty() ? QVariant() : rs.value(0, 0);
    qint64 next = 1;
    if (!max.isNull() && !max.toString().isEmpty()) {
        const QString digits = max.toString().right(6);
        bool ok = false;
        const qint64 last = digits.toLongLong(&ok);
        if (!ok || digits.size() != 6 || digits.startsWith(u'-') || digits.startsWith(u'+'))
            throw SqlError(QStringLiteral("'%1' 不是有效的编号，无法生成下一个编号").arg(max.toString()));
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
