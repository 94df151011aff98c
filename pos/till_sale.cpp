// The till's save: xf rows through the SQL generator, stock and group in the same transaction.
#include "pos/till_sale.h"

#include "data/codes.h"
#include "data/sql_error.h"
#include "data/sql_gen.h"

namespace pos {

namespace {

// The left names are exactly the columns of the RowSet built in SaveSale, and the right names are
// the xf columns they are written to.
const QStringList& saleFields() {
    // Row-set field = xf column, in the order the statements list them.
    static const QStringList fields = {
        QStringLiteral("riqi=riqi"),
        QStringLiteral("posGroupID=posGroupID"),
        QStringLiteral("kehubianhao=kehubianhao"),
        QStringLiteral("luishuihao=luishuihao"),
        QStringLiteral("AvgPrice=AvgPrice"),
        QStringLiteral("小计金额=xiaojijine"),
        QStringLiteral("数量=xiaoshoushuliang"),
        QStringLiteral("折后单价=xiaoshoudanjia"),
        QStringLiteral("编号=chanpinbianhao"),
        QStringLiteral("zhiyuanbianhao=zhiyuanbianhao"),
        QStringLiteral("beizhu=beizhu"),
        QStringLiteral("posDiscount=posDiscount"),
        QStringLiteral("bdss=bdss"),
    };
    return fields;
}

// The generator is built once per process and reused; it only inserts, and it writes only the
// fields listed above.
data::SqlGen& saleGenerator() {
    static data::SqlGen gen = [] {
        data::SqlGen g;
        g.setTableName(QStringLiteral("xf"));
        g.setKeyField(QStringLiteral("luishuihao"));
        g.setGenSqlTypes(data::SqlGen::Insert);
        g.setAffFieldList(saleFields());
        g.setUseCustomAffFieldList(true);
        return g;
    }();
    return gen;
}

}  // namespace

// An empty sale throws before the transaction opens. The number is drawn inside the transaction
// with the booking's date and trimmed, so this number, not the one the till showed, is the one
// that is booked and returned.
QString SaveSale(data::Database& db, PosLineSet& lines, const SaleBooking& booking) {
    if (lines.isEmpty()) throw data::SqlError(QStringLiteral("没有要结帐的商品!"));
    data::Transaction tx(db);
    const QString docNo = data::NextDocNo(db, QStringLiteral("luishuihao"), QStringLiteral("xf"),
                                          QStringLiteral("SF"), booking.today)
                              .trimmed();
    const QString remark = QStringLiteral("pos结算");
    // Charged is rounded to cents once and repeated as bdss on every xf row of the sale, so a
    // three-line sale stores the same bdss three times.
    const data::Money charged = booking.charged.rounded(2);

    data::RowSet rows(QStringList{"riqi", "posGroupID", "kehubianhao", "luishuihao", "AvgPrice",
                                  "小计金额", "数量", "折后单价", "编号", "zhiyuanbianhao",
                                  "beizhu", "posDiscount", "bdss"});
    // One xf row per line: a missing avgPrice is stored as NULL, the discounted unit price is
    // rounded to cents, and posDiscount is passed as a double.
    for (const PosLine& l : lines.lines()) {
        rows.insertRow({booking.today, booking.groupId, booking.customerCode, docNo,
                        l.avgPrice ? QVariant::fromValue(*l.avgPrice) : QVariant(),
                        QVariant::fromValue(l.amount), l.quantity,
                        QVariant::fromValue(l.discountedPrice.rounded(2)), l.code,
                        booking.staffCode.trimmed(), remark, l.posDiscount.toDouble(),
                        QVariant::fromValue(charged)});
    }
    saleGenerator().execute(db, rows);
    // Stock is reduced by each line's quantity inside the same transaction, so commit is reached
    // only when the insert and every update have succeeded.
    for (const PosLine& l : lines.lines()) {
        db.exec(QStringLiteral(" update spinfo set kucun = kucun - :qty where bianhao = :code"),
                {{"qty", l.quantity}, {"code", l.code}});
    }
    // Marking the group used with today's date is what PrepareTillGroups reads on a later day to
    // free it again.
    db.exec(QStringLiteral("update posCustomer set IsUsed = True, InsDate = :today where ID = :id"),
            {{"today", booking.today}, {"id", booking.groupId}});
    tx.commit();

    // The booking fields are copied onto the lines only after the commit, so a failed save leaves
    // the lines as they were.
    for (PosLine& l : lines.lines()) {
        l.docNo = docNo;
        l.customerCode = booking.customerCode;
        l.groupId = booking.groupId;
        l.staffCode = booking.staffCode.trimmed();
        l.remark = remark;
        l.date = booking.today;
    }
    return docNo;
}

}  // namespace pos
