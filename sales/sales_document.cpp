// The sales document's operations. Each one that writes runs in one transaction, so that a line
// is never in the document without its stock taken, nor stock taken without its line.
#include "sales/sales_document.h"

#include "basedata/products.h"
#include "data/codes.h"
#include "data/sql_text.h"
#include "sales/amounts.h"
#include "sales/stock_moves.h"
#include "users/login.h"

namespace sales {

namespace {

// The join with spinfo drops the row holding only the number, since its null product code matches
// no product. xiaoshoushuliang<>0 drops zero-quantity rows.
const QString GridQuery = QStringLiteral(
    "select spinfo.bianhao as 编号,spinfo.tiaoxingma as 条形码,spinfo.mingcheng as 商品名称,"
    "spinfo.xinghao as 型号,spinfo.guige as 规格,spinfo.miaoshu as 描述,"
    "spinfo.jiliangdanwei as 计量单位,xf.xiaoshoudanjia as 单价,xf.xiaoshoushuliang as 数量,"
    "xf.xiaojijine as 小计金额 from spinfo, xf "
    "where spinfo.bianhao=xf.chanpinbianhao and luishuihao=:lsh and xiaoshoushuliang <>0");

}  // namespace

QString DocumentCaption(bool repair) {
    return repair ? RepairDocumentCaption : SalesDocumentCaption;
}

QString DocumentTitle(bool repair) {
    // A repair record uses its caption as its title too.
    return repair ? RepairDocumentCaption : SalesDocumentTitle;
}

DocumentHeader OpenSalesDocument(data::Database& db, const app::Session& session,
                                 const QDate& today) {
    DocumentHeader header;
    header.repair = session.DocumentMode == RepairMode;
    // The administrator gets no staff member, so CheckConfirm refuses until one is chosen.
    if (session.CurrentUserName != users::AdministratorName) {
        header.staffCode = session.CurrentUserCode;
        header.staffName = session.CurrentUserName;
    }
    header.customerName = session.DefaultCustomerName;
    header.customerCode = session.DefaultCustomerCode;
    header.date = today;
    // The number is taken and its holding row inserted together.
    data::Transaction tx(db);
    header.number = data::NextDocNo(db, QStringLiteral("luishuihao"), QStringLiteral("xf"),
                                    QStringLiteral("SF"), today);
    // The row holds only the number. CancelDocument removes it by its null chanpinbianhao.
    db.exec(QStringLiteral("insert into xf (luishuihao) values (:luishuihao)"),
            {{"luishuihao", header.number}});
    tx.commit();
    return header;
}

data::ResultSet LoadDocumentLines(data::Database& db, const QString& number) {
    return db.query(GridQuery, {{"lsh", number}});
}

data::Money DocumentTotal(data::Database& db, const QString& number) {
    // Summed here, exactly, over the few lines of one document.
    const data::ResultSet lines = LoadDocumentLines(db, number);
    data::Money total;
    // The sum covers only the lines the grid query returns.
    for (int r = 0; r < lines.rowCount(); ++r) total += lines.money(r, u"小计金额");
    return total;
}

EntryResult AddLine(data::Database& db, const QString& number, const QString& productCode,
                    const QString& priceText, const QString& quantityText) {
    const std::optional<data::Money> price = data::Money::parse(priceText);
    if (!price) return EntryResult::refused(basedata::NotANumberText(priceText), "price");
    const std::optional<qint64> quantity = ParseQuantity(quantityText);
    if (!quantity) return EntryResult::refused(basedata::NotANumberText(quantityText), "quantity");
    const std::optional<data::Money> amount = LineAmount(*price, *quantity);
    if (!amount) return EntryResult::refused(AmountTooLargeText, "quantity");

    data::Transaction tx(db);
    // The duplicate and product checks come before any stock change, so a refused line changes
    // nothing.
    if (db.scalar(QStringLiteral("select count(*) from xf where luishuihao=:lsh and "
                                 "chanpinbianhao=:cpbh"),
                  {{"lsh", number}, {"cpbh", productCode}})
            .toLongLong() > 0)
        return EntryResult::refused(DuplicateLineText);
    const data::ResultSet product =
        db.query(QStringLiteral("select AvgPrice from spinfo where bianhao=:bianhao"),
                 {{"bianhao", productCode}});
    if (product.isEmpty()) return EntryResult::refused(UnknownProductText.arg(productCode));
    // The stock goes down by the line's quantity before the line is written, inside the same
    // transaction.
    AddToStock(db, productCode, -*quantity);
    db.exec(QStringLiteral("insert into xf (luishuihao,chanpinbianhao,xiaoshoudanjia,"
                           "xiaoshoushuliang,xiaojijine, AvgPrice) values (:lsh,:bh,:dj,:sl,"
                           ":xjje, :AvgPrice)"),
            {{"lsh", number},
             {"bh", productCode},
             {"dj", *price},
             {"sl", *quantity},
             {"xjje", *amount},
             {"AvgPrice", product.money(0, u"AvgPrice")}});
    tx.commit();
    return EntryResult::done({});
}

Question DeleteLineQuestion(const QString& productCode) {
    return {QStringLiteral("询问：要删除此条销售明细吗？"),
            QStringLiteral("商品编号:") + productCode};
}

EntryResult DeleteLine(data::Database& db, const QString& number, const QString& productCode) {
    if (productCode.trimmed().isEmpty()) return EntryResult::refused(NoLineToDeleteText);
    data::Transaction tx(db);
    // The count and the sum cover every row of this product under the number. A count of 0 means
    // there is nothing to delete.
    const data::ResultSet line =
        db.query(QStringLiteral("select count(*) as n, sum(xiaoshoushuliang) as sl from xf "
                                "where chanpinbianhao=:bh and luishuihao=:lsh"),
                 {{"bh", productCode}, {"lsh", number}});
    if (line.integer(0, u"n") == 0) return EntryResult::refused(NoLineToDeleteText);
    db.exec(QStringLiteral("delete from xf where  chanpinbianhao=:bh and luishuihao=:lsh"),
            {{"bh", productCode}, {"lsh", number}});
    // Gives back the summed quantity: a line of 4 adds 4 to stock.
    AddToStock(db, productCode, line.integer(0, u"sl"));
    tx.commit();
    return EntryResult::done(basedata::DeletedText);
}

EntryResult CheckConfirm(const DocumentHeader& header) {
    // Either a code or a name is enough to pass.
    if (header.customerCode.isEmpty() && header.customerName.isEmpty())
        return EntryResult::refused(CustomerMissingText);
    if (header.staffCode.isEmpty() && header.staffName.isEmpty())
        return EntryResult::refused(StaffMissingText);
    return EntryResult::done({});
}

std::optional<Question> CancelQuestion(data::Database& db, const QString& number) {
    // With no visible lines, cancelling goes ahead without a question.
    if (LoadDocumentLines(db, number).isEmpty()) return std::nullopt;
    return Question{QStringLiteral("询问：要删除吗？"),
                    QStringLiteral("真的要取消这条张消费单据吗？")};
}

CancelledDocument CancelDocument(data::Database& db, const QString& number) {
    CancelledDocument out;
    out.number = number;
    data::Transaction tx(db);
    // Checked before anything is deleted, because the message depends on it.
    const bool hadLines = !LoadDocumentLines(db, number).isEmpty();
    // Removes the row that held only the number.
    db.exec(QStringLiteral("delete * from xf where   chanpinbianhao is null and "
                           "luishuihao=:luishuihao"),
            {{"luishuihao", number}});
    // The remaining rows go, and their quantities go back to stock.
    out.returned = RemoveDocumentRows(db, number);
    tx.commit();
    if (hadLines) out.message = basedata::DeletedText;
    return out;
}

QString StockLabel(data::Database& db, const QString& productCode) {
    const data::ResultSet rs = db.query(
        QStringLiteral("select kucun from spinfo where bianhao=:bianhao and cptype=:cptype"),
        {{"bianhao", productCode}, {"cptype", basedata::StockCountedKind}});
    if (rs.isEmpty()) return NoStockText;
    return StockLabelPrefix + QString::number(rs.integer(0, 0));
}

std::vector<AlternativePrice> AlternativePrices(data::Database& db, const QString& productCode) {
    const data::ResultSet rs = db.query(
        QStringLiteral(" SELECT ID,GoodsID,price,Notes  FROM SpJianGe WHERE GoodsID = :GoodsID "),
        {{"GoodsID", productCode}});
    std::vector<AlternativePrice> prices;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const data::Money price = rs.money(r, u"price");
        prices.push_back({price, rs.text(r, u"Notes"), price.toPlainString()});
    }
    return prices;
}

data::ResultSet CustomerPriceHistory(data::Database& db, const QString& customerCode,
                                     const QString& productCode) {
    // Saved returns also carry the customer and product codes, so their prices appear here
    // alongside sales.
    return db.query(QStringLiteral("select riqi as 日期,xiaoshoudanjia as 成交价格 from xf "
                                   "where kehubianhao=:kehubianhao and "
                                   "chanpinbianhao=:chanpinbianhao"),
                    {{"kehubianhao", customerCode}, {"chanpinbianhao", productCode}});
}

QStringList RepairItems(data::Database& db) {
    return data::ColumnValueList(db, QStringLiteral("weixiuxiangmu"), QStringLiteral("xf"), {},
                                 true);
}

}  // namespace sales
