// The chooser calls of each opener and the hand-over of a chosen row.
#include "basedata/choosers.h"

#include "basedata/entry_result.h"
#include "basedata/products.h"

namespace basedata {

namespace {

// Every call starts from these values: the caller's list, opener and title, ChooseStatusText as
// the status, and the struct's defaults for the rest (toolbar hidden, category tree shown, no
// check, list closed after a choice). The builders below override only what differs.
ChooserCall makeCall(ChooserList list, ChooserOpener opener, const QString& title) {
    ChooserCall call;
    call.list = list;
    call.opener = opener;
    call.title = title;
    call.statusText = ChooseStatusText;
    return call;
}

// Only the sales document and the customer return choose customers, and any other opener gives
// nothing. The sales document also receives the other contact and the phone, while the return
// receives only the code and the name.
std::optional<ChooserCall> customerCall(ChooserOpener opener) {
    ChooserCall call = makeCall(ChooserList::Customers, opener, QStringLiteral("选择客户"));
    switch (opener) {
        case ChooserOpener::SalesDocument:
            call.fields = {QStringLiteral("编号"), QStringLiteral("客户名称"),
                           QStringLiteral("其他联系方式"), QStringLiteral("联系电话")};
            return call;
        case ChooserOpener::CustomerReturn:
            call.fields = {QStringLiteral("编号"), QStringLiteral("客户名称")};
            return call;
        default:
            return std::nullopt;
    }
}

// All six openers get the same call, handing over code and name. The call is built inside the
// case, so other openers build nothing.
std::optional<ChooserCall> staffCall(ChooserOpener opener) {
    switch (opener) {
        case ChooserOpener::SalesDocument:
        case ChooserOpener::CustomerReturn:
        case ChooserOpener::CustomerPayment:
        case ChooserOpener::CashRefund:
        case ChooserOpener::CompanyMoneyEntry:
        case ChooserOpener::CompanyTransfer: {
            ChooserCall call = makeCall(ChooserList::Staff, opener, QStringLiteral("选择职员"));
            call.fields = {QStringLiteral("编号"), QStringLiteral("姓名")};
            return call;
        }
        default:
            return std::nullopt;
    }
}

// For the sales document, staysOpen makes HandOver set closeList false, so several lines can be
// picked without reopening the list.
std::optional<ChooserCall> productCall(ChooserOpener opener) {
    ChooserCall call = makeCall(ChooserList::Products, opener, QStringLiteral("选择产品"));
    switch (opener) {
        case ChooserOpener::SalesDocument:
            // The sales line dialog opens over the list and reads these from the chosen row.
            call.fields = {QStringLiteral("编号"), QStringLiteral("产品名称"),
                           QStringLiteral("型号"), QStringLiteral("规格"),
                           QStringLiteral("描述"), QStringLiteral("参考销售价格")};
            call.staysOpen = true;
            return call;
        // Purchase entry receives only the code, hides the category tree, and has checkRow refuse
        // products that keep no stock.
        case ChooserOpener::PurchaseEntry:
            call.fields = {QStringLiteral("编号")};
            call.check = ChooserCheck::PurchasableProduct;
            call.categoryPaneVisible = false;
            return call;
        case ChooserOpener::PurchaseReturn:
            // ProductLabelField and StockField are no columns of the list; fieldValue computes
            // them for the chosen row.
            call.fields = {QStringLiteral("编号"), ProductLabelField, QStringLiteral("条形码"),
                           StockField};
            call.check = ChooserCheck::ReturnableProduct;
            return call;
        case ChooserOpener::CustomerReturn:
            call.fields = {QStringLiteral("编号"), ProductLabelField, QStringLiteral("条形码")};
            return call;
        default:
            return std::nullopt;
    }
}

// The company's income/expense items and accounts, for the income, expense and transfer screens;
// their toolbar stays, so that a missing item or account can be added on the spot.
std::optional<ChooserCall> companyCall(ChooserList list, ChooserOpener opener) {
    // Items pass only for CompanyMoneyEntry; accounts pass for CompanyMoneyEntry or
    // CompanyTransfer. Example: (CompanyItems, CompanyTransfer) makes both operands true and gives
    // nothing, while (CompanyAccounts, CompanyTransfer) makes the second operand false and builds
    // the call.
    const bool items = list == ChooserList::CompanyItems;
    if (opener != ChooserOpener::CompanyMoneyEntry &&
        (items || opener != ChooserOpener::CompanyTransfer))
        return std::nullopt;
    ChooserCall call =
        makeCall(list, opener,
                 items ? QStringLiteral("选择收入支出项目") : QStringLiteral("选择收入支出帐号"));
    call.statusText = DoubleClickStatusText;
    call.toolbarVisible = true;
    call.categoryPaneVisible = false;
    call.fields = {QStringLiteral("编号"),
                   items ? QStringLiteral("收支项目名称") : QStringLiteral("收支帐号名称")};
    return call;
}

// Gives the refusal for the row, or an empty text when it passes. With no check every row passes;
// otherwise a product whose 产品种类 counts stock passes, and any other gets the purchase or the
// return message according to the check.
QString checkRow(const ChooserCall& call, const data::ResultSet& rows, int row) {
    if (call.check == ChooserCheck::None) return {};
    if (CountsStock(rows.text(row, u"产品种类"))) return {};
    return call.check == ChooserCheck::PurchasableProduct
               ? QStringLiteral("“不计库存产品，公司不需要进货，请重新选择。”")
               : QStringLiteral("“不计库存产品，公司不需要退货，请重新选择。”");
}

// The label joins name, model, size and description with newlines. The stock is a fresh query on
// spinfo by the row's 编号, converted through toLongLong to a whole number.
QString fieldValue(data::Database& db, const data::ResultSet& rows, int row, const QString& field) {
    if (field == ProductLabelField) {
        return QStringList{rows.text(row, u"产品名称"), rows.text(row, u"型号"),
                           rows.text(row, u"规格"), rows.text(row, u"描述")}
            .join(u'\n');
    }
    if (field == StockField) {
        return QString::number(
            db.scalar(QStringLiteral("select kucun from spinfo where bianhao=:bianhao"),
                      {{"bianhao", rows.text(row, u"编号")}})
                .toLongLong());
    }
    // Any other field is read from the list's column of that name.
    return rows.text(row, field);
}

}  // namespace

std::optional<ChooserCall> MakeChooserCall(ChooserList list, ChooserOpener opener) {
    switch (list) {
        case ChooserList::Customers:
            return customerCall(opener);
        case ChooserList::Staff:
            return staffCall(opener);
        case ChooserList::Products:
            return productCall(opener);
        case ChooserList::CompanyItems:
        case ChooserList::CompanyAccounts:
            return companyCall(list, opener);
    }
    // Reached only for a value outside the enum, since every listed value returns in its case.
    return std::nullopt;
}

QString Handover::value(const QString& field) const {
    // The first value carrying the field wins.
    for (const HandedValue& v : values)
        if (v.field == field) return v.value;
    return {};
}

Handover HandOver(data::Database& db, const ChooserCall& call, const data::ResultSet& rows,
                  int row) {
    Handover out;
    // The order matters: an empty list gives NoDataText, a row outside the rows gives nothing, the
    // check comes next, and the fields are filled last.
    if (rows.isEmpty()) {
        out.message = NoDataText;
        return out;
    }
    // A row outside the rows is refused with an empty message, so nothing is shown and the list
    // stays open.
    if (row < 0 || row >= rows.rowCount()) return out;
    out.message = checkRow(call, rows, row);
    if (!out.message.isEmpty()) return out;
    // Values follow the order of call.fields, one entry per field, so the opener can read them by
    // name through value().
    for (const QString& field : call.fields)
        out.values.push_back({field, fieldValue(db, rows, row, field)});
    out.accepted = true;
    out.closeList = !call.staysOpen;
    return out;
}

}  // namespace basedata
