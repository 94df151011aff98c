// Cancelling the documents left open by an interrupted run.
#include "sales/unfinished_documents.h"

#include <QStringList>

namespace sales {

std::vector<CancelledDocument> CancelUnfinishedDocuments(data::Database& db) {
    // An open document is marked by its number-holding row; settlement stamps a date on every
    // row of the document, so a holding row without a date was never settled.
    std::vector<CancelledDocument> cancelled;
    data::Transaction tx(db);
    const data::ResultSet open = db.query(
        QStringLiteral("select distinct luishuihao from xf where chanpinbianhao is null and "
                       "riqi is null and luishuihao like :sf order by luishuihao"),
        {{"sf", QStringLiteral("SF%")}});
    for (int r = 0; r < open.rowCount(); ++r)
        cancelled.push_back(CancelDocument(db, open.text(r, 0)));
    tx.commit();
    return cancelled;
}

QString UnfinishedDocumentsText(const std::vector<CancelledDocument>& cancelled) {
    if (cancelled.empty()) return {};
    QStringList lines{QStringLiteral("程序上次没有正常结束，下列没有结算的销售单据已经取消：")};
    for (const CancelledDocument& doc : cancelled) {
        QStringList goods;
        for (const ReturnedStock& r : doc.returned)
            goods << QStringLiteral("%1（%2）退回库存 %3")
                         .arg(r.productName, r.productCode)
                         .arg(r.quantity);
        lines << doc.number + QStringLiteral("：") +
                     (goods.isEmpty() ? QStringLiteral("没有商品")
                                      : goods.join(QStringLiteral("，")));
    }
    return lines.join(u'\n');
}

}  // namespace sales
