// Choose mode: what each opener asks of a list and what it receives for the chosen row.
#include "basedata/choosers.h"
#include "basedata/customers.h"
#include "basedata/products.h"
#include "basedata_fixture.h"
#include "users/staff.h"

using basedata::ChooserCheck;
using basedata::ChooserList;
using basedata::ChooserOpener;

namespace {

// One row of the parameterized table. what names the test instance, and the other fields are the
// call expected for the given list and opener.
struct CallCase {
    const char* what;
    ChooserList list;
    ChooserOpener opener;
    QString title;
    QStringList fields;
    ChooserCheck check;
    bool staysOpen;
};

// No database is needed, since MakeChooserCall depends only on the list and the opener.
class ChooserCallTest : public ::testing::TestWithParam<CallCase> {};

class ChooserTest : public basedatatest::BaseDataTest {
  protected:
    void SetUp() override {
        BaseDataTest::SetUp();
        // Two products: CP000001 is stock-counted with a stock of 40, and CP000002 is the
        // stock-less kind 不计库存产品 with 0.
        db.exec(
            "insert into spinfo (bianhao, mingcheng, xinghao, guige, miaoshu, tiaoxingma, "
            "cankaoshoujia, cptype, kucun) values "
            "('CP000001', '铅笔', 'HB', '12支', '六角杆', '6901', 12.5, '计库存产品', 40), "
            "('CP000002', '刻字服务', '', '', '', '', 30, '不计库存产品', 0)");
        // The list is loaded once here. Later table updates reach a hand-over only where HandOver
        // reads the table itself.
        products = basedata::LoadProductList(db);
    }
    // Returns -1 when no row in the list has the code.
    int rowOf(const QString& code) {
        for (int r = 0; r < products.rowCount(); ++r)
            if (products.text(r, u"编号") == code) return r;
        return -1;
    }
    // Builds the products call for the opener and hands over the row of the given code from the
    // list loaded in SetUp.
    basedata::Handover choose(ChooserOpener opener, const QString& code) {
        const auto call = basedata::MakeChooserCall(ChooserList::Products, opener);
        EXPECT_TRUE(call.has_value());
        return basedata::HandOver(db, *call, products, rowOf(code));
    }

    data::ResultSet products;
};

}  // namespace

TEST_P(ChooserCallTest, CallDescribesTitleFieldsCheckAndWhetherTheListStays) {
    const CallCase& c = GetParam();
    const auto call = basedata::MakeChooserCall(c.list, c.opener);
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->title, c.title);
    // Every call shares the same status hint and hides the toolbar. Only the title, fields, check
    // and staysOpen differ per case.
    EXPECT_EQ(call->statusText, "双击鼠标左键或者单击鼠标右键点[选定]进行选择");
    EXPECT_FALSE(call->toolbarVisible);
    EXPECT_EQ(call->fields, c.fields);
    EXPECT_EQ(call->check, c.check);
    EXPECT_EQ(call->staysOpen, c.staysOpen);
}

// ProductForSale is the only case that keeps the list open. Purchase entry wants just 编号 and the
// purchasable check. Purchase return adds kucun and the returnable check.
INSTANTIATE_TEST_SUITE_P(
    Choosers, ChooserCallTest,
    ::testing::Values(CallCase{"CustomerForSale",
                               ChooserList::Customers,
                               ChooserOpener::SalesDocument,
                               "选择客户",
                               {"编号", "客户名称", "其他联系方式", "联系电话"},
                               ChooserCheck::None,
                               false},
                      CallCase{"CustomerForReturn",
                               ChooserList::Customers,
                               ChooserOpener::CustomerReturn,
                               "选择客户",
                               {"编号", "客户名称"},
                               ChooserCheck::None,
                               false},
                      CallCase{"StaffForSale",
                               ChooserList::Staff,
                               ChooserOpener::SalesDocument,
                               "选择职员",
                               {"编号", "姓名"},
                               ChooserCheck::None,
                               false},
                      CallCase{"StaffForRefund",
                               ChooserList::Staff,
                               ChooserOpener::CashRefund,
                               "选择职员",
                               {"编号", "姓名"},
                               ChooserCheck::None,
                               false},
                      CallCase{"StaffForTransfer",
                               ChooserList::Staff,
                               ChooserOpener::CompanyTransfer,
                               "选择职员",
                               {"编号", "姓名"},
                               ChooserCheck::None,
                               false},
                      CallCase{"ProductForSale",
                               ChooserList::Products,
                               ChooserOpener::SalesDocument,
                               "选择产品",
                               {"编号", "产品名称", "型号", "规格", "描述", "参考销售价格"},
                               ChooserCheck::None,
                               true},
                      CallCase{"ProductForPurchase",
                               ChooserList::Products,
                               ChooserOpener::PurchaseEntry,
                               "选择产品",
                               {"编号"},
                               ChooserCheck::PurchasableProduct,
                               false},
                      CallCase{"ProductForPurchaseReturn",
                               ChooserList::Products,
                               ChooserOpener::PurchaseReturn,
                               "选择产品",
                               {"编号", "产品", "条形码", "kucun"},
                               ChooserCheck::ReturnableProduct,
                               false},
                      CallCase{"ProductForCustomerReturn",
                               ChooserList::Products,
                               ChooserOpener::CustomerReturn,
                               "选择产品",
                               {"编号", "产品", "条形码"},
                               ChooserCheck::None,
                               false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ChooserCall, OpenersThatDoNotChooseFromAListGetNoCall) {
    // These combinations have no choose-from-list use, so MakeChooserCall returns an empty
    // optional instead of a call.
    EXPECT_FALSE(basedata::MakeChooserCall(ChooserList::Customers, ChooserOpener::PurchaseEntry));
    EXPECT_FALSE(basedata::MakeChooserCall(ChooserList::Customers, ChooserOpener::CashRefund));
    EXPECT_FALSE(basedata::MakeChooserCall(ChooserList::Staff, ChooserOpener::PurchaseEntry));
    EXPECT_FALSE(basedata::MakeChooserCall(ChooserList::Products, ChooserOpener::CashRefund));
    // Only the purchase entry hides the category pane.
    EXPECT_FALSE(basedata::MakeChooserCall(ChooserList::Products, ChooserOpener::PurchaseEntry)
                     ->categoryPaneVisible);
    EXPECT_TRUE(basedata::MakeChooserCall(ChooserList::Products, ChooserOpener::PurchaseReturn)
                    ->categoryPaneVisible);
}

TEST_F(ChooserTest, SalesDocumentReceivesTheRowForItsLineDialogAndKeepsTheList) {
    // staysOpen is true for the sales document, so the accepted hand-over does not close the list.
    // The price 12.5 comes back as the text "12.5".
    const auto h = choose(ChooserOpener::SalesDocument, "CP000001");
    EXPECT_TRUE(h.accepted);
    EXPECT_FALSE(h.closeList);
    EXPECT_EQ(h.value("编号"), "CP000001");
    EXPECT_EQ(h.value("产品名称"), "铅笔");
    EXPECT_EQ(h.value("规格"), "12支");
    EXPECT_EQ(h.value("参考销售价格"), "12.5");
    // A product without stock is sold like any other.
    EXPECT_TRUE(choose(ChooserOpener::SalesDocument, "CP000002").accepted);
}

TEST_F(ChooserTest, StockLessProductsAreRefusedForPurchasesAndPurchaseReturnsOnly) {
    struct Case {
        ChooserOpener opener;
        QString message;
    };
    // CP000002 is stock-less. It is refused with a quoted message for purchases and purchase
    // returns only. The customer return accepts it with an empty message.
    const Case cases[] = {
        {ChooserOpener::PurchaseEntry, "“不计库存产品，公司不需要进货，请重新选择。”"},
        {ChooserOpener::PurchaseReturn, "“不计库存产品，公司不需要退货，请重新选择。”"},
        {ChooserOpener::CustomerReturn, ""},
    };
    for (const Case& c : cases) {
        const auto h = choose(c.opener, "CP000002");
        EXPECT_EQ(h.accepted, c.message.isEmpty());
        EXPECT_EQ(h.message, c.message);
        // A refused hand-over passes no values and keeps the list open, so the user can pick
        // another row.
        if (!h.accepted) {
            EXPECT_TRUE(h.values.empty());
            EXPECT_FALSE(h.closeList);
        }
    }
}

TEST_F(ChooserTest, PurchaseAndReturnsReceiveTheirFieldsAndCloseTheList) {
    // The purchase entry gets exactly one value, the code, and the list closes.
    auto h = choose(ChooserOpener::PurchaseEntry, "CP000001");
    ASSERT_TRUE(h.accepted);
    EXPECT_TRUE(h.closeList);
    ASSERT_EQ(h.values.size(), 1u);
    EXPECT_EQ(h.value("编号"), "CP000001");

    // The stock comes from the table, not from the list loaded earlier.
    db.exec("update spinfo set kucun=35 where bianhao='CP000001'");
    // The list still says 40, yet the hand-over gives 35. 产品 joins name, model, spec and
    // description with newlines: "铅笔\nHB\n12支\n六角杆".
    h = choose(ChooserOpener::PurchaseReturn, "CP000001");
    ASSERT_TRUE(h.accepted);
    EXPECT_TRUE(h.closeList);
    EXPECT_EQ(h.value("产品"), "铅笔\nHB\n12支\n六角杆");
    EXPECT_EQ(h.value("条形码"), "6901");
    EXPECT_EQ(h.value("kucun"), "35");

    h = choose(ChooserOpener::CustomerReturn, "CP000001");
    EXPECT_EQ(h.value("产品"), "铅笔\nHB\n12支\n六角杆");
    EXPECT_EQ(h.value("kucun"), "");  // not handed to the customer return
}

TEST_F(ChooserTest, CustomerAndStaffHandOverAndEmptyListsSayNoData) {
    // NewCustomerInput supplies the code, which the hand-over must return unchanged.
    basedata::CustomerInput c = basedata::NewCustomerInput(db);
    c.name = "文华书店";
    c.phone = "88";
    c.other = "解放路1号";
    ASSERT_TRUE(basedata::AddCustomer(db, c).ok);
    const auto customers = basedata::LoadCustomerChooser(db);
    const auto sale =
        *basedata::MakeChooserCall(ChooserList::Customers, ChooserOpener::SalesDocument);
    // The list also holds the walk-in customer that NewCustomerInput creates, so the row is found
    // by name instead of assuming index 0.
    const int row = customers.locate(customers.columnIndex(u"客户名称"), "文华书店");
    const auto h = basedata::HandOver(db, sale, customers, row);
    ASSERT_TRUE(h.accepted);
    EXPECT_TRUE(h.closeList);
    EXPECT_EQ(h.value("编号"), c.code);
    EXPECT_EQ(h.value("其他联系方式"), "解放路1号");
    EXPECT_EQ(h.value("联系电话"), "88");

    const auto staffCall =
        *basedata::MakeChooserCall(ChooserList::Staff, ChooserOpener::CustomerPayment);
    // An empty staff list has no row 0, so the hand-over is refused with 没有数据.
    const auto empty = basedata::HandOver(db, staffCall, users::LoadStaffList(db), 0);
    EXPECT_FALSE(empty.accepted);
    EXPECT_EQ(empty.message, "没有数据");

    users::StaffInput s = users::NewStaffInput(db);
    s.name = "周宣";
    ASSERT_TRUE(users::AddStaff(db, s).ok);
    // The first staff member added gets ZY000001 and is the only row, at index 0.
    const auto staff = basedata::HandOver(db, staffCall, users::LoadStaffList(db), 0);
    ASSERT_TRUE(staff.accepted);
    EXPECT_EQ(staff.value("编号"), "ZY000001");
    EXPECT_EQ(staff.value("姓名"), "周宣");
}
