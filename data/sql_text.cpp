// Text services around statements.
#include "data/sql_text.h"

namespace data {

QString DateBetweenSql(const QDate& from, const QDate& to) {
    return QStringLiteral(" BETWEEN %1 AND %2 ").arg(DateLiteral(from), DateLiteral(to));
}

QString DateLiteral(const QDate& date) {
    return u'#' + date.toString(QStringLiteral("MM-dd-yyyy")) + u'#';
}

bool IsNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString TodayCN(const QDate& today) {
    return QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
}

QStringList ColumnValueList(Database& db, const QString& field, const QString& table,
                            const QString& tail, bool distinct, const Params& params) {
    const QString sql = QStringLiteral("SELECT ") +
                        (distinct ? QStringLiteral(" DISTINCT ") : QString()) + field +
                        QStringLiteral(" FROM ") + table + u' ' + tail;
    const ResultSet rs = db.query(sql, params);
    QStringList values;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString v = rs.text(r, 0);
        if (!v.isEmpty()) values << v;
    }
    return values;
}

QString QuotedName(const QString& name) {
    // Backticks, not double quotes: SQLite reads a double-quoted name that matches no column as
    // a text, so a wrong name would quietly become a value.
    QString inner = name;
    inner.replace(u'`', QStringLiteral("``"));
    return u'`' + inner + u'`';
}

QString LikePrefix(const QString& prefix) {
    QString pattern;
    for (const QChar c : prefix) {
        if (c == u'\\' || c == u'%' || c == u'_') pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

}  // namespace data
