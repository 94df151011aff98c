// Product list, checks and saves of the product forms, deletion and price histories.
#include "basedata/products.h"

#include <QFile>
#include <optional>

#include "basedata/product_pictures.h"
#include "basedata/product_prices.h"
#include "data/codes.h"
#include "data/stock.h"

namespace basedata {

namespace {

// The grid's columns get Chinese aliases. PosDiscount appears twice, once as 折扣率 and once raw. The
// statement ends with a space so that callers can append a WHERE clause.
const QString ListSql = QStringLiteral(
    "select bianhao as 编号,pbianhao,mingcheng as 产品名称,pinyin as 名称拼音简码,"
    "tiaoxingma as 条形码,xinghao as 型号,guige as 规格,miaoshu as 描述,"
    "jiliangdanwei as 计量单位,jinjia as 进价,cankaoshoujia as 参考销售价格,"
    "PosDiscount as 折扣率,beizhu as 备注,cptype as 产品种类, PosDiscount,bottom2,top2, "
    "Discount  from spinfo ");

const QString DiscountTooHighText = QStringLiteral("折扣不能大于 1");
const QString NegativeDiscountText = QStringLiteral("折扣不能小于 0");

// The numbers of a product form once they have been read.
struct ProductNumbers {
    // Filled in two steps: checkNameAndRatios sets the discounts, and readNumbers sets the prices
    // and the warning quantities. Each step writes only after all its own checks pass.
    data::Money purchasePrice;
    data::Money salePrice;
    data::Money posDiscount;
    data::Money discount;
    qint64 upper = 0;
    qint64 lower = 0;
};

// A money field: blank reads as 0.
std::optional<data::Money> moneyField(const QString& text,
                                      data::Money::ParseFailure* why = nullptr) {
    // A blank field counts as zero instead of being refused; any other text must parse, with
    // failure reported through why.
    if (text.trimmed().isEmpty()) return data::Money();
    return data::Money::parse(text, 4, why);
}

// The refusal of a money field that did not read: not a number, or beyond the money range.
EntryResult unreadable(const QString& text, data::Money::ParseFailure why,
                       const QString& field = {}) {
    // Hidden fields are refused with no field name, which is the default.
    return EntryResult::refused(why == data::Money::ParseFailure::OutOfRange
                                    ? data::MoneyOutOfRangeText(text)
                                    : NotANumberText(text),
                                field);
}

// A quantity field: a whole number ("12" or "12.0").
std::optional<qint64> quantityField(const QString& text) {
    // Parsing as Money accepts "12.0". Any fraction, such as "12.5", leaves a remainder of units
    // modulo Scale and is refused. Blank texts never reach here from the save paths, because
    // fillBlankWarnings runs first.
    const std::optional<data::Money> m = data::Money::parse(text);
    if (!m || m->units() % data::Money::Scale != 0) return std::nullopt;
    return m->units() / data::Money::Scale;
}

// Checks 1 and 2 of both forms: the name, then the two ratios (the hidden one first).
std::optional<EntryResult> checkNameAndRatios(const ProductInput& in, ProductNumbers& n) {
    if (in.name.trimmed().isEmpty())
        return EntryResult::refused(QStringLiteral("产品名称不能为空"),
                                    QStringLiteral("mingcheng"));
    // The ratios are held as Money with 1 as the bound: 0.85 passes, 1.2 is refused as too high,
    // and -0.1 is refused as negative.
    const data::Money one = data::Money::fromYuan(1);
    data::Money::ParseFailure why{};
    // The hidden Discount is checked before PosDiscount, and its refusals carry no field name.
    const std::optional<data::Money> discount = moneyField(in.discount, &why);
    if (!discount) return unreadable(in.discount, why);
    if (*discount > one) return EntryResult::refused(DiscountTooHighText);
    if (*discount < data::Money()) return EntryResult::refused(NegativeDiscountText);
    const std::optional<data::Money> pos = moneyField(in.posDiscount, &why);
    if (!pos) return unreadable(in.posDiscount, why, QStringLiteral("PosDiscount"));
    if (*pos > one) return EntryResult::refused(DiscountTooHighText, QStringLiteral("PosDiscount"));
    if (*pos < data::Money())
        return EntryResult::refused(NegativeDiscountText, QStringLiteral("PosDiscount"));
    n.discount = *discount;
    n.posDiscount = *pos;
    return std::nullopt;
}

// Changes the caller's input so that the form shows the stored defaults ("1000000" upper, "0"
// lower).
void fillBlankWarnings(ProductInput& in) {
    if (in.upperWarning.trimmed().isEmpty()) in.upperWarning = DefaultUpperWarning;
    if (in.lowerWarning.trimmed().isEmpty()) in.lowerWarning = DefaultLowerWarning;
}

// The prices and warning quantities; nothing that fails to read as a number is written.
std::optional<EntryResult> readNumbers(const ProductInput& in, ProductNumbers& n) {
    // The order of checks decides which refusal the user sees first: purchase price, sale price,
    // upper level, lower level, and then their comparison.
    data::Money::ParseFailure why{};
    const std::optional<data::Money> purchase = moneyField(in.purchasePrice, &why);
    if (!purchase) return unreadable(in.purchasePrice, why);
    const std::optional<data::Money> sale = moneyField(in.salePrice, &why);
    if (!sale) return unreadable(in.salePrice, why, QStringLiteral("cankaoshoujia"));
    const std::optional<qint64> upper = quantityField(in.upperWarning);
    if (!upper)
        return EntryResult::refused(NotANumberText(in.upperWarning), QStringLiteral("top2"));
    const std::optional<qint64> lower = quantityField(in.lowerWarning);
    if (!lower)
        return EntryResult::refused(NotANumberText(in.lowerWarning), QStringLiteral("bottom2"));
    // A lower level above the upper one would warn of too little and too much stock at once.
    if (CountsStock(in.kind) && *lower > *upper)
        return EntryResult::refused(LowerAboveUpperText, QStringLiteral("bottom2"));
    // The kind compared above is the form's kind. For a kind that keeps no stock, upper "100" with
    // lower "200" passes, and the saves then store 0 for both.
    n.purchasePrice = *purchase;
    n.salePrice = *sale;
    n.upper = *upper;
    n.lower = *lower;
    return std::nullopt;
}

// Writes pictures and prices after the product row, inside the save's transaction. A picture
// that cannot be copied leaves the transaction to roll back and removes the files it made.
bool writeAttachments(data::Database& db, const QString& code, const ProductPictures& pictures,
                      const ProductPrices& prices) {
    // Prices are written before pictures. Both use the caller's open transaction, so a failed
    // picture also discards the price rows.
    prices.write(db, code);
    QStringList created;
    if (pictures.write(db, code, created)) return true;
    for (const QString& path : created) QFile::remove(path);
    return false;
}

// A non-null scalar means some row already holds this code.
bool codeInUse(data::Database& db, const QString& code) {
    return !db.scalar(QStringLiteral("select bianhao from spinfo where bianhao=:bianhao"),
                      {{"bianhao", code}})
                .isNull();
}

QString listText(const data::ResultSet& list, int row, QStringView column) {
    return list.text(row, column).trimmed();
}

// The edit form's fields from a row of the product list; blank outside the rows.
ProductInput productFromListRow(const data::ResultSet& list, int row) {
    // Outside the rows the default input is returned, so kind is still StockCountedKind and every
    // other field is blank.
    ProductInput in;
    if (row < 0 || row >= list.rowCount()) return in;
    in.code = listText(list, row, u"编号");
    in.category = listText(list, row, u"pbianhao");
    in.name = listText(list, row, u"产品名称");
    in.pinyin = listText(list, row, u"名称拼音简码");
    in.barcode = listText(list, row, u"条形码");
    in.model = listText(list, row, u"型号");
    in.size = listText(list, row, u"规格");
    in.description = listText(list, row, u"描述");
    in.unit = listText(list, row, u"计量单位");
    // Money columns are turned back into plain text because ProductInput keeps numbers as typed
    // text.
    in.purchasePrice = list.money(row, u"进价").toPlainString();
    in.salePrice = list.money(row, u"参考销售价格").toPlainString();
    in.remark = listText(list, row, u"备注");
    in.kind = listText(list, row, u"产品种类");
    in.discount = list.money(row, u"Discount").toPlainString();
    in.posDiscount = list.money(row, u"PosDiscount").toPlainString();
    // For kinds that keep no stock, the warning fields stay blank instead of showing the stored
    // zeros.
    if (CountsStock(in.kind)) {
        in.upperWarning = QString::number(list.integer(row, u"top2"));
        in.lowerWarning = QString::number(list.integer(row, u"bottom2"));
    }
    return in;
}

}  // namespace

// Only the exact not-stock-counted kind is excluded. A blank or unknown kind counts as keeping
// stock.
bool CountsStock(const QString& kind) {
    return kind.trimmed() != NotStockCountedKind;
}

QString ProductListSql() {
    return ListSql;
}

data::ResultSet LoadProductList(data::Database& db, const QString& barcode) {
    const QString code = barcode.trimmed();
    // A blank or all-space barcode returns every product.
    if (code.isEmpty()) return db.query(ListSql);
    return db.query(ListSql + QStringLiteral(" WHERE tiaoxingma = :tiaoxingma "),
                    {{"tiaoxingma", code}});
}

void FilterProductsByCategory(data::ResultSet& list, const std::vector<CategoryNode>& nodes,
                              int index) {
    // A null data pointer marks the root node. It, or an index outside nodes, clears the filter
    // instead of filtering.
    if (index < 0 || index >= int(nodes.size()) || !nodes[index].data) {
        list.clearRowFilter();
        return;
    }
    list.setRowFilter(
        SubtreeRowFilter(list, SubtreeKeys(nodes, index), QStringLiteral("pbianhao")));
}

ProductInput NewProductInput(data::Database& db, const QString& category) {
    ProductInput in;
    // The code is not reserved here; SaveNewProduct checks it again inside its transaction.
    in.code = data::NextCode(db, QStringLiteral("bianhao"), QStringLiteral("spinfo"),
                             QStringLiteral("CP"));
    in.category = category;
    return in;
}

ProductInput LoadProduct(data::Database& db, const QString& code) {
    // Row 0 of an empty result is out of range, so an unknown code yields a blank form.
    return productFromListRow(
        db.query(ListSql + QStringLiteral(" WHERE bianhao = :bianhao "), {{"bianhao", code}}), 0);
}

EntryResult SaveNewProduct(data::Database& db, ProductInput& in, const ProductPictures& pictures,
                           const ProductPrices& prices) {
    ProductNumbers n;
    // Every check runs before the transaction opens, so a refusal writes nothing.
    if (auto refused = checkNameAndRatios(in, n)) return *refused;
    const QString barcode = in.barcode.trimmed();
    // A blank barcode skips the uniqueness check, so any number of products may have none.
    if (!barcode.isEmpty() && data::BarcodeExists(db, barcode))
        return EntryResult::refused(QStringLiteral("条形码（自定义编码）已经使用,请改用其它编码!"),
                                    QStringLiteral("mingcheng"));
    fillBlankWarnings(in);
    if (auto refused = readNumbers(in, n)) return *refused;
    // A blank kind is stored as the stock-counted kind.
    const QString kind = in.kind.trimmed().isEmpty() ? StockCountedKind : in.kind.trimmed();
    const bool counted = CountsStock(kind);

    data::Transaction tx(db);
    QString code = in.code.trimmed();
    // The code is checked inside the transaction. If another save has taken it in the meantime,
    // the next free code is used instead.
    if (code.isEmpty() || codeInUse(db, code))
        code = data::NextCode(db, QStringLiteral("bianhao"), QStringLiteral("spinfo"),
                              QStringLiteral("CP"));
    // Stock starts at 0. The hidden discount is bound through :CustDiscount into the Discount
    // column.
    db.exec(QStringLiteral(
                "insert into spinfo (bianhao,pbianhao,mingcheng,pinyin,xinghao,guige,miaoshu,"
                "jiliangdanwei,jinjia,cankaoshoujia,beizhu,tiaoxingma,kucun,cptype,bottom2,top2, "
                "PosDiscount, Discount) values (:bianhao,:pbianhao,:mingcheng,:pinyin,:xinghao,"
                ":guige,:miaoshu,:jiliangdanwei,:jinjia,:cankaoshoujia,:beizhu,:tiaoxingma,"
                ":kucun,:cptype,:bottom2,:top2, :PosDiscount, :CustDiscount)"),
            {{"bianhao", code},
             {"pbianhao", in.category.trimmed()},
             {"mingcheng", in.name.trimmed()},
             {"pinyin", in.pinyin.trimmed()},
             {"xinghao", in.model.trimmed()},
             {"guige", in.size.trimmed()},
             {"miaoshu", in.description.trimmed()},
             {"jiliangdanwei", in.unit.trimmed()},
             {"jinjia", n.purchasePrice},
             {"cankaoshoujia", n.salePrice},
             {"beizhu", in.remark.trimmed()},
             {"tiaoxingma", barcode},
             {"kucun", 0},
             {"cptype", kind},
             {"bottom2", counted ? n.lower : 0},
             {"top2", counted ? n.upper : 0},
             {"PosDiscount", n.posDiscount},
             {"CustDiscount", n.discount}});
    if (!writeAttachments(db, code, pictures, prices))
        return EntryResult::refused(PictureCopyFailedText);
    tx.commit();
    // The input gets the final code only after the commit, so a refused save leaves the typed code
    // in place.
    in.code = code;
    return EntryResult::done(AddedText, code);
}

EntryResult SaveEditedProduct(data::Database& db, ProductInput& in, const ProductPictures& pictures,
                              const ProductPrices& prices) {
    ProductNumbers n;
    // Unlike the new form, blank warnings are filled before the barcode check, and the
    // lower-above-upper check uses the form's kind.
    if (auto refused = checkNameAndRatios(in, n)) return *refused;
    fillBlankWarnings(in);
    const QString code = in.code.trimmed();
    const QString barcode = in.barcode.trimmed();
    // Blank barcodes are shared by any number of products, as on the new form.
    if (!barcode.isEmpty() &&
        db.scalar(QStringLiteral(" select count(*)   from spInfo   where tiaoxingma = :tiaoxingma "
                                 "and        bianhao <> :bianhao  "),
                  {{"tiaoxingma", barcode}, {"bianhao", code}})
                .toLongLong() > 0)
        return EntryResult::refused(QStringLiteral("条形码（自定义编码）已经使用, 请使用其它编码!"),
                                    QStringLiteral("tiaoxingma"));
    if (auto refused = readNumbers(in, n)) return *refused;

    data::Transaction tx(db);
    // The kind is never changed on edit: the stored kind decides the warning quantities.
    const bool counted =
        CountsStock(db.scalar(QStringLiteral("select cptype from spinfo where bianhao=:bianhao"),
                              {{"bianhao", code}})
                        .toString());
    // Category (pbianhao), kind (cptype) and stock (kucun) are not in the SET list, so editing
    // never changes them.
    db.exec(QStringLiteral(
                "update spinfo set mingcheng=:spmc, pinyin=:py,xinghao=:xh,guige=:gg,  "
                "miaoshu=:ms,jiliangdanwei=:jldw,jinjia=:jj,cankaoshoujia=:ckxsjg,beizhu=:bz,"
                "tiaoxingma=:tiaoxingma,bottom2=:bottom2,top2=:top2, PosDiscount=:PosDiscount, "
                "Discount = :Discount where bianhao=:bh "),
            {{"spmc", in.name.trimmed()},
             {"py", in.pinyin.trimmed()},
             {"xh", in.model.trimmed()},
             {"gg", in.size.trimmed()},
             {"ms", in.description.trimmed()},
             {"jldw", in.unit.trimmed()},
             {"jj", n.purchasePrice},
             {"ckxsjg", n.salePrice},
             {"bz", in.remark.trimmed()},
             {"tiaoxingma", barcode},
             {"bottom2", counted ? n.lower : 0},
             {"top2", counted ? n.upper : 0},
             {"PosDiscount", n.posDiscount},
             {"Discount", n.discount},
             {"bh", code}});
    if (!writeAttachments(db, code, pictures, prices))
        return EntryResult::refused(PictureCopyFailedText);
    tx.commit();
    return EntryResult::done(ChangedText, code);
}

QString CheckProductDeletion(data::Database& db, const QString& code) {
    if (code.trimmed().isEmpty()) return NothingToDeleteText;
    // Any sales line in xf naming this product blocks the deletion.
    if (!db.query(QStringLiteral("select * from xf where chanpinbianhao = :chanpinbianhao"),
                  {{"chanpinbianhao", code.trimmed()}})
             .isEmpty())
        return QStringLiteral("此产品已经发生过消费业务，不能删除！");
    return {};
}

Question DeleteProductQuestion(const QString& code, const QString& name) {
    return {QStringLiteral("询问：要删除此商品吗？"), code + u'\n' + name};
}

EntryResult DeleteProduct(data::Database& db, const QString& code) {
    // The check runs inside the transaction, so the state it inspects is the one the deletes act
    // on. Returning a refusal without commit writes nothing.
    data::Transaction tx(db);
    const QString refusal = CheckProductDeletion(db, code);
    if (!refusal.isEmpty()) return EntryResult::refused(refusal);
    const QString bianhao = code.trimmed();
    db.exec(QStringLiteral("delete from spinfo where  bianhao=:bianhao"), {{"bianhao", bianhao}});
    db.exec(QStringLiteral("delete * from chanpinpic where bianhao=:bianhao"),
            {{"bianhao", bianhao}});
    db.exec(QStringLiteral("delete * from SpJianGe where GoodsID=:GoodsID"),
            {{"GoodsID", bianhao}});
    tx.commit();
    return EntryResult::done(DeletedText);
}

data::ResultSet SalesPriceHistory(data::Database& db, const QString& code) {
    // Every sale of the product in xf, with its date and unit price.
    return db.query(QStringLiteral("select riqi as 日期,xiaoshoudanjia as 成交价格 from xf "
                                   "where chanpinbianhao=:chanpinbianhao"),
                    {{"chanpinbianhao", code.trimmed()}});
}

data::ResultSet PurchasePriceHistory(data::Database& db, const QString& code) {
    // Only inout rows whose leibei is '进货' count as purchases.
    return db.query(QStringLiteral("select riqi as 日期,jtjg as 成交价格 from inout "
                                   "where leibei='进货' and  cpbh=:cpbh"),
                    {{"cpbh", code.trimmed()}});
}

}  // namespace basedata
