// The sales and repair lists, the document view and its delivery note, and deleting a document
// with everything it did undone.
#include <QDate>

#include "data/pinyin/amount_in_words.h"
#include "sales/delivery_note.h"
#include "sales/sales_list.h"
#include "sales_fixture.h"

using namespace salestest;
using sales::ListRange;
using sales::PaymentMethod;
using sales::SettlementWay;

namespace {

// The list's "全部" statement exactly as the sales list was first specified: grouped by the
// customer's and the staff member's columns.
const char* kAllAsWritten =
    "select xf.luishuihao as 流水号,xf.riqi as 日期,khinfo.编号 as 编号,xf.weixiufei as 维修工时费,"
    "khinfo.客户名称 as 客户名称,sum(xf.xiaoshoushuliang) as 总数量,"
    "sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as 总金额,xf.bdss as 本单实收金额,"
    "zyinfo.姓名 as 经办职员,xf.beizhu as 备注 from xf, khinfo,spinfo,zyinfo where "
    "khinfo.编号=xf.kehubianhao and spinfo.bianhao=xf.chanpinbianhao and "
    "zyinfo.编号=xf.zhiyuanbianhao and xiaoshoushuliang>0  group by khinfo.编号,xf.weixiufei,"
    "xf.luishuihao,xf.riqi,khinfo.客户名称,zyinfo.姓名,xf.beizhu,xf.bdss";

// Turns each row into the ten aliased columns joined by "|", then sorts the rows. This lets two
// results be compared regardless of row order, since neither statement orders its rows.
QStringList rowsAsText(const data::ResultSet& rs) {
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (const char* c : {"流水号", "日期", "编号", "维修工时费", "客户名称", "总数量",
                              "总金额", "本单实收金额", "经办职员", "备注"})
            cells << data::ValueText(rs.value(r, QString::fromUtf8(c)));
        rows << cells.join('|');
    }
    rows.sort();
    return rows;
}

// A line written as another screen or an older program would have left it.
void addRawLine(data::Database& db, const QString& number, const QVariant& product, int quantity,
                const QString& date, const QString& customer = School, int fee = 0,
                const QString& remark = "pos结算") {
    // Each raw line has price 2, an amount of 2 × quantity (−2 for a quantity of −1), a bdss of
    // 10, staff ZY000001 and, by default, the till's remark. No stock is taken.
    db.exec(
        "insert into xf (luishuihao, riqi, kehubianhao, zhiyuanbianhao, chanpinbianhao, "
        "xiaoshoudanjia, xiaoshoushuliang, xiaojijine, bdss, beizhu, weixiufei) values "
        "(:n, :d, :c, 'ZY000001', :p, 2, :q, :a, 10, :bz, :fee)",
        {{"n", number},
         {"d", date},
         {"c", customer},
         {"p", product},
         {"q", quantity},
         {"a", Money::fromYuan(2) * quantity},
         {"bz", remark},
         {"fee", fee}});
}

}  // namespace

TEST_F(SalesTest, SalesList_OpensOnTodaysSalesAndCountsOnlyPositiveLines) {
    // The sale by the helper is 20 pens and 10 notebooks, 30 pieces worth 55, which the today row
    // below is expected to sum.
    const sales::DocumentHeader sold = sell(SettlementWay::Full, "55");
    sales::DocumentHeader repair = open(true);
    add(repair, Pen, "1.50", "1");
    repair.labourFeeText = "20";
    ASSERT_TRUE(settle(repair, SettlementWay::Full, "21.5").settled);
    addRawLine(db, "SF240101000001", Pen, 3, "2024-01-01");
    addRawLine(db, "SF240101000001", Notebook, -1, "2024-01-01");  // a returned line
    addRawLine(db, "SF240101000001", Service, 0, "2024-01-01");

    // The repair settled today is not in the today row count of the sales list, while the All
    // range below includes it.
    const auto today = sales::LoadSalesList(db, false, ListRange::Today);
    ASSERT_EQ(today.rowCount(), 1);
    EXPECT_EQ(today.text(0, u"流水号"), sold.number);
    EXPECT_EQ(today.integer(0, u"总数量"), 30);
    EXPECT_EQ(today.money(0, u"总金额"), yuan("55"));
    EXPECT_EQ(today.money(0, u"本单实收金额"), yuan("55"));
    EXPECT_EQ(today.text(0, u"客户名称"), "明德中学");
    EXPECT_EQ(today.text(0, u"经办职员"), "王强");
    EXPECT_EQ(today.text(0, u"备注"), "全款结算::");

    const auto january =
        sales::LoadSalesList(db, false, ListRange::Period, QDate(2024, 1, 1), QDate(2024, 1, 31));
    // Only the January document is in the period. Its −1 and 0 lines are dropped by the
    // positive-quantity filter, leaving the 3 pens.
    ASSERT_EQ(january.rowCount(), 1);
    EXPECT_EQ(january.integer(0, u"总数量"), 3);

    // "全部" lists every document, repairs with parts included.
    const auto all = sales::LoadSalesList(db, false, ListRange::All);
    EXPECT_EQ(all.rowCount(), 3);

    const auto repairs = sales::LoadSalesList(db, true, ListRange::Today);
    ASSERT_EQ(repairs.rowCount(), 1);
    // No repair item was entered, so the column is empty; the labour fee of 20 shows on its own.
    EXPECT_EQ(repairs.text(0, u"维修项目"), "");
    EXPECT_EQ(repairs.integer(0, u"维修工时费"), 20);
    // The end date comes first. The count is the plain difference, 1 March to 31 March being 30
    // days, not counting both ends.
    EXPECT_EQ(sales::ViewedDaysText(QDate(2024, 3, 31), QDate(2024, 3, 1)), "您查看的天数是：30天");
}

TEST_F(SalesTest, SalesListAll_GivesTheRowsOfTheStatementAsWritten) {
    sell(SettlementWay::Full, "55");
    sell(SettlementWay::OnCredit, "10");
    sales::DocumentHeader repair = open(true);
    add(repair, Pen, "1.50", "2");
    repair.labourFeeText = "20";
    ASSERT_TRUE(settle(repair, SettlementWay::Full, "23").settled);
    sales::DocumentHeader labour = open(true);
    labour.labourFeeText = "8";
    ASSERT_TRUE(settle(labour, SettlementWay::Full, "8").settled);
    addRawLine(db, "SF240101000001", Pen, 3, "2024-01-01", session.DefaultCustomerCode);
    addRawLine(db, "SF240101000001", Notebook, -1, "2024-01-01", session.DefaultCustomerCode);
    // Same number in lower case and a customer code in lower case, to check that LoadSalesList
    // matches the literal statement's grouping and join on such values.
    addRawLine(db, "sf240101000001", Service, 2, "2024-01-01", "kh000002");  // other case
    addRawLine(db, "SF240102000001", Pen, 1, "2024-01-02", "KH000404");      // no such customer
    // A document whose lines carry two remarks gives two rows.
    addRawLine(db, "SF240103000001", Pen, 1, "2024-01-03", School, 0, "全款结算::");
    addRawLine(db, "SF240103000001", Notebook, 1, "2024-01-03", School, 0, "欠款结算::");

    // The reference rows are whatever the literal statement returns on this data. The size check
    // guards that the setup still produces the mix of documents it was built for.
    const QStringList expected = rowsAsText(db.query(kAllAsWritten));
    // Seven rows from the statement: the raw documents with a missing customer drop out of the
    // join, and the document with two remarks counts as two rows.
    ASSERT_EQ(expected.size(), 7);
    EXPECT_EQ(rowsAsText(sales::LoadSalesList(db, false, ListRange::All)), expected);

    // A line whose product is gone does not count, as in the statement as written.
    addRawLine(db, "SF240104000001", "CP404404", 1, "2024-01-04");
    addRawLine(db, "SF240104000002", "CP404404", 1, "2024-01-04");
    addRawLine(db, "SF240104000002", Pen, 1, "2024-01-04");
    const QStringList withGone = rowsAsText(db.query(kAllAsWritten));
    EXPECT_EQ(withGone.size(), 8);
    EXPECT_EQ(rowsAsText(sales::LoadSalesList(db, false, ListRange::All)), withGone);
}

TEST_F(SalesTest, SalesListAll_ReadsTheLinesInTheIndexOrderWithoutSorting) {
    // Builds SQLite's query plan for the list statement, as the database runs it after
    // translation, and joins the detail column into one text to search.
    const auto planOf = [&](bool repair) {
        const auto plan = db.queryNative("EXPLAIN QUERY PLAN " +
                                         db.translate(sales::SalesListSql(repair, ListRange::All)));
        QStringList steps;
        for (int r = 0; r < plan.rowCount(); ++r) steps << plan.text(r, u"detail");
        return steps.join('\n').toStdString();
    };
    const std::string sales = planOf(false);
    // A covering index scan with no temporary B-tree means the lines are read in index order and
    // grouped without a separate sort step.
    EXPECT_NE(sales.find("SCAN xf USING COVERING INDEX xf_doc_list"), std::string::npos) << sales;
    EXPECT_EQ(sales.find("TEMP B-TREE"), std::string::npos) << sales;
    // Documents are handed on as they are grouped: the first rows come at once.
    EXPECT_NE(sales.find("CO-ROUTINE"), std::string::npos) << sales;
    const std::string repairs = planOf(true);
    // The repair list is expected to use its own index.
    EXPECT_NE(repairs.find("xf_repairs"), std::string::npos) << repairs;
}

TEST_F(SalesTest, RepairList_ShowsLabourOnlyRecordsWithTheirRepairData) {
    sales::DocumentHeader h = open(true);
    h.labourFeeText = "35";
    h.repairItem = "修打印机";
    h.repairRemark = "换搓纸轮";
    ASSERT_TRUE(settle(h, SettlementWay::Full, "35").settled);
    // Today and All must give the same single row with the labour fee, repair item and repair
    // remark.
    for (ListRange range : {ListRange::Today, ListRange::All}) {
        const auto list = sales::LoadSalesList(db, true, range);
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_EQ(list.text(0, u"流水号"), h.number);
        EXPECT_EQ(list.integer(0, u"维修工时费"), 35);
        EXPECT_EQ(list.text(0, u"维修项目"), "修打印机");
        EXPECT_EQ(list.text(0, u"维修备注"), "换搓纸轮");
        EXPECT_EQ(list.money(0, u"本单实收金额"), yuan("35"));
    }
    // A period whose start and end are both today includes today's record.
    const auto period = sales::LoadSalesList(db, true, ListRange::Period, QDate::currentDate(),
                                             QDate::currentDate());
    EXPECT_EQ(period.rowCount(), 1);

    const sales::DocumentView view =
        sales::ViewFromListRow(db, sales::LoadSalesList(db, true, ListRange::All), 0);
    EXPECT_EQ(view.caption, "查看维修记录");
    EXPECT_TRUE(view.repairTabs);
    EXPECT_EQ(view.labourFee, "35");
    EXPECT_EQ(view.repairItem, "修打印机");
    EXPECT_EQ(view.customerPhone, "0000-2345678");
    // A labour-only repair has no product lines to show in the view.
    EXPECT_EQ(view.lines.rowCount(), 0);
}

TEST_F(SalesTest, DocumentView_AndItsDeliveryNoteCarryEveryVariable) {
    sales::DocumentHeader h = open();
    h.remark = "送到教务处";
    add(h, Pen, "1.50", "20");
    add(h, Notebook, "2.50", "10");
    sales::SettlementAmounts a;
    a.way = SettlementWay::Reduced;
    a.reducedText = "50";
    // A reduced settlement of 50 on a document worth 20 × 1.50 + 10 × 2.50 = 55.
    const auto r = sales::Settle(db, h, a);
    ASSERT_TRUE(r.settled);

    const sales::DocumentView fromList =
        sales::ViewFromListRow(db, sales::LoadSalesList(db, false, ListRange::Today), 0);
    EXPECT_EQ(fromList.caption, "查看客户消费");
    EXPECT_FALSE(fromList.repairTabs);
    // The view's remark is the stored line remark: the way's prefix followed by the document
    // remark.
    EXPECT_EQ(fromList.remark, "优惠结算::送到教务处");
    EXPECT_EQ(fromList.customerContact, "明德路 26 号");
    // The view's line grid carries bdss beside the columns of the editing grid.
    EXPECT_EQ(fromList.lines.columnNames(),
              (QStringList{"编号", "条形码", "商品名称", "型号", "规格", "描述", "计量单位", "单价",
                           "数量", "bdss", "小计金额"}));

    const sales::DocumentView fromDocument = sales::ViewFromDocument(db, h, r.receivedAmountText);
    // Built from the open document instead, the remark is "实收：" plus the received amount text
    // followed by the document remark.
    EXPECT_EQ(fromDocument.remark, "实收：50送到教务处");
    h.repair = true;
    // For a repair, the remark is "维修：" plus the amount, and the document remark is not appended.
    EXPECT_EQ(sales::ViewFromDocument(db, h, "50").remark, "维修：50");

    session.CompanyName = "翰墨文具店";
    session.CompanyAddress = "学府路 18 号";
    session.CompanyContact = "张丽";
    session.CompanyPhone = "0000-8888666";
    const sales::DeliveryNote note = sales::MakeDeliveryNote(fromList, session);
    // The note's total is the goods value, 55, not the 50 received.
    EXPECT_EQ(note.total, yuan("55"));
    EXPECT_EQ(note.lines.rowCount(), 2);
    QHash<QString, QString> vars;
    for (const auto& v : note.variables) vars.insert(v.name, v.value);
    const QHash<QString, QString> expected{
        {"日期", sales::ShortDateText(QDate::currentDate())},
        {"单据号", h.number},
        {"客户名称", "明德中学"},
        {"客户地址", "明德路 26 号"},
        {"客户电话", "0000-2345678"},
        {"大写", data::AmountInWords(yuan("55"))},
        {"经办人", "王强"},
        {"本公司名称", "翰墨文具店"},
        {"本公司地址", "学府路 18 号"},
        {"本公司联系人", "张丽"},
        {"本公司联系电话", "0000-8888666"},
        {"备注", "优惠结算::送到教务处"},
    };
    // Comparing as a hash requires exactly these twelve variables, in any order, with no extras.
    EXPECT_EQ(vars, expected);
    // Month and day have no leading zeros.
    EXPECT_EQ(sales::ShortDateText(QDate(2024, 3, 5)), "2024/3/5");
}

// Deleting a document: a table of how it was settled, what happened to the account afterwards,
// and where the account must end.
struct DeleteCase {
    const char* name;
    // The settlement way used when the sale is made.
    SettlementWay way;
    // The payment method passed with that way.
    PaymentMethod method;
    // The text typed into the chosen way's amount field.
    const char* amount;
    std::optional<Account> before;  // the school's account before the sale
    const char* paidInAfter;        // a later payment into the account, netted, then cleared
    std::optional<Account> after;   // once the document is deleted
};
// Lets GoogleTest print a case as its name alone.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

// The sale is worth 55.00.
const DeleteCase kDeletes[] = {
    {"CashLeavesTheAccountAlone", SettlementWay::Full, PaymentMethod::Direct, "55",
     Account{{}, yuan("8")}, nullptr, Account{{}, yuan("8")}},
    {"ReducedCashGivesNoCredit", SettlementWay::Reduced, PaymentMethod::Direct, "45", std::nullopt,
     nullptr, std::nullopt},
    {"CreditDebtCancelled", SettlementWay::OnCredit, PaymentMethod::Direct, "15", std::nullopt,
     nullptr, std::nullopt},
    {"CreditBesideOlderDebt", SettlementWay::OnCredit, PaymentMethod::Direct, "15",
     Account{{}, yuan("8")}, nullptr, Account{{}, yuan("8")}},
    {"CreditNettedAgainstLaterPrepayment", SettlementWay::OnCredit, PaymentMethod::Direct, "15",
     std::nullopt, "100", Account{yuan("100"), {}}},
    {"CreditPaidOffExactlyLater", SettlementWay::OnCredit, PaymentMethod::Direct, "15",
     std::nullopt, "40", Account{yuan("40"), {}}},
    {"FromBalanceGoesBack", SettlementWay::Full, PaymentMethod::Balance, "55",
     Account{yuan("100"), {}}, nullptr, Account{yuan("100"), {}}},
    {"ReducedFromBalanceGoesBack", SettlementWay::Reduced, PaymentMethod::Balance, "50",
     Account{yuan("60"), {}}, nullptr, Account{yuan("60"), {}}},
    {"CashForCustomerWithBalance", SettlementWay::Reduced, PaymentMethod::Cash, "50",
     Account{yuan("60"), {}}, nullptr, Account{yuan("60"), {}}},
};

class DeleteTableTest : public SalesTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTableTest, RestoresStockLinesPaymentAndAccount) {
    const DeleteCase& c = GetParam();
    if (c.before)
        setAccount(School, c.before->balance.toPlainString().toUtf8(),
                   c.before->debt.toPlainString().toUtf8());
    // Another customer's sale stays untouched.
    const sales::DocumentHeader other =
        sell(SettlementWay::Full, "55", PaymentMethod::Direct, session.DefaultCustomerCode);
    // Taken after the other customer's sale, which does not touch the school's account, and before
    // this one.
    const auto accountBeforeSale = account();
    const sales::DocumentHeader h = sell(c.way, c.amount, c.method);
    // 60 is 100 minus the 20 pens of each of the two sales.
    ASSERT_EQ(stock(Pen), 60);
    // For example, CreditNettedAgainstLaterPrepayment: the credit sale leaves a debt of 55 − 15 =
    // 40. A payment of 100 nets it to a balance of 60, and deleting cancels the 40 debt, ending at
    // 100. With exactly 40 paid in, the netted account is empty and cleared, so deleting leaves a
    // balance of 40.
    if (c.paidInAfter) {
        // A payment into the account, as the customer-funds screen books it.
        const Account now = account().value_or(Account{});
        setAccount(School, (now.balance + yuan(c.paidInAfter)).toPlainString().toUtf8(),
                   now.debt.toPlainString().toUtf8());
        data::NetCustomerAccount(db, School);
        data::ClearEmptyAccounts(db);
    }

    const sales::DeletedDocument d = sales::DeleteSalesDocument(db, h.number);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.message, "删除成功！");
    EXPECT_EQ(d.customerCode, School);
    EXPECT_EQ(d.removedPayments, 1);
    EXPECT_EQ(d.returned.size(), 2u);
    // Only this sale's 20 pens come back. The other sale's 10 notebooks keep the notebook stock at
    // 40.
    EXPECT_EQ(stock(Pen), 80);
    EXPECT_EQ(stock(Notebook), 40);
    EXPECT_EQ(rowsOf(h.number), 0);
    EXPECT_EQ(rowsOf(other.number), 2);
    EXPECT_EQ(count("select count(*) from khjiaofei_m where zhaiyao like :z",
                    {{"z", "%" + h.number + "%"}}),
              0);
    // The one payment record left is the other customer's.
    EXPECT_EQ(count("select count(*) from khjiaofei_m"), 1);
    EXPECT_EQ(account(), c.after);
    // Without a later payment, deleting must put the account back exactly as it was before the
    // sale.
    if (!c.paidInAfter) {
        EXPECT_EQ(account(), accountBeforeSale);
    }
}

// Each instantiated test is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(EverySettlement, DeleteTableTest, ::testing::ValuesIn(kDeletes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesTest, DeleteRepairOnCredit_CancelsTheDebtOfPartsAndLabour) {
    sales::DocumentHeader h = open(true);
    add(h, Pen, "1.50", "2");
    h.labourFeeText = "40";
    ASSERT_TRUE(settle(h, SettlementWay::OnCredit, "10").settled);
    // Parts of 2 × 1.50 plus 40 labour make 43. With 10 paid, the debt is 33.
    EXPECT_EQ(account(), (Account{{}, yuan("33")}));
    const auto d = sales::DeleteSalesDocument(db, h.number);
    EXPECT_EQ(d.accountChange, yuan("33"));
    // Once the 33 debt is cancelled, the school is expected to have no account row at all.
    EXPECT_EQ(account(), std::nullopt);
    EXPECT_EQ(stock(Pen), 100);

    sales::DocumentHeader labour = open(true);
    labour.labourFeeText = "25";
    setAccount(School, "100", "0");
    ASSERT_TRUE(settle(labour, SettlementWay::Full, "25", PaymentMethod::Balance).settled);
    EXPECT_EQ(account(), (Account{yuan("75"), {}}));
    sales::DeleteSalesDocument(db, labour.number);
    // Paid from a balance of 100, the labour of 25 left 75. Deleting gives the 25 back.
    EXPECT_EQ(account(), (Account{yuan("100"), {}}));
    EXPECT_EQ(rowsOf(labour.number), 0);
}

TEST_F(SalesTest, DeleteTillSale_WithoutPaymentRecordChangesNoAccount) {
    setAccount(School, "30", "0");
    addRawLine(db, "SF240101000001", Pen, 3, "2024-01-01");
    const auto d = sales::DeleteSalesDocument(db, "SF240101000001");
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.removedPayments, 0);
    // The raw line never took stock, yet deleting still gives its 3 pens back, so the stock ends
    // at 103.
    EXPECT_EQ(stock(Pen), 103);
    EXPECT_EQ(account(), (Account{yuan("30"), {}}));
    // An empty document number is refused with its own message.
    EXPECT_EQ(sales::DeleteSalesDocument(db, "").message, "没有单据可供退货！");
}

TEST_F(SalesTest, Delete_FailingHalfWayChangesNothing) {
    const sales::DocumentHeader h = sell(SettlementWay::OnCredit, "15");
    db.execNative(
        "CREATE TRIGGER fail BEFORE DELETE ON khjiaofei_m BEGIN "
        "SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(sales::DeleteSalesDocument(db, h.number), data::SqlError);
    // The failing payment-record delete rolls back everything: stock stays at the sale's 80, both
    // lines remain and the 55 − 15 = 40 debt stands.
    EXPECT_EQ(stock(Pen), 80);
    EXPECT_EQ(rowsOf(h.number), 2);
    EXPECT_EQ(count("select count(*) from khjiaofei_m"), 1);
    EXPECT_EQ(account(), (Account{{}, yuan("40")}));
}
