// Product forms and list: every check and its message, barcode uniqueness, warning defaults,
// the stock-less kind, ratio limits, deletion guards, searches and price histories.
#include <functional>

#include "basedata/product_pictures.h"
#include "basedata/product_prices.h"
#include "basedata/products.h"
#include "basedata_fixture.h"
#include "data/pinyin/pinyin.h"

using basedata::ProductInput;

namespace {

// Fixture with one category. Every product goes through the same save functions as the forms,
// using the fixture's shared and empty picture and price lists.
class ProductTest : public basedatatest::BaseDataTest {
  protected:
    void SetUp() override {
        BaseDataTest::SetUp();
        addCategory("T000001", "文具");
    }
    // Pinyin is derived from the name so the stored pinyin can be checked against that name.
    ProductInput newInput(const QString& name = "铅笔") {
        ProductInput in = basedata::NewProductInput(db, "T000001");
        in.name = name;
        in.pinyin = data::PinyinCode(name);
        return in;
    }
    // Both saves may change in: a new product's code and any defaulted warnings are written back
    // into it.
    basedata::EntryResult saveNew(ProductInput& in) {
        return basedata::SaveNewProduct(db, in, pictures, prices);
    }
    basedata::EntryResult saveEdit(ProductInput& in) {
        return basedata::SaveEditedProduct(db, in, pictures, prices);
    }
    // Adds a product through the new form and returns its code.
    QString added(const QString& name, const QString& barcode = "",
                  const QString& kind = "计库存产品") {
        // A refused save fails the test but still returns r.code, so callers must not rely on it
        // then.
        ProductInput in = newInput(name);
        in.barcode = barcode;
        in.kind = kind;
        const auto r = saveNew(in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }
    // The edit form of a product, loaded by its code as the screen loads it.
    ProductInput editInput(const QString& code) {
        // LoadProduct returns a blank form for an unknown code, so an empty code here means the
        // product was not found.
        ProductInput in = basedata::LoadProduct(db, code);
        EXPECT_EQ(in.code, code) << "no product " << code.toStdString();
        return in;
    }
    // Reads the raw spinfo row, so tests see columns the form does not carry, such as kucun and
    // AvgPrice.
    data::ResultSet stored(const QString& code) {
        return db.query("select * from spinfo where bianhao=:b", {{"b", code}});
    }

    // This is only a path; the folder is not created until a save copies a picture.
    basedata::ProductPictures pictures{pathIn("shop/chanpin")};
    basedata::ProductPrices prices;
};

// One row of the check table: a change to the form, plus the expected message and focus on the new
// form and on the edit form.
struct CheckCase {
    const char* what;
    std::function<void(ProductInput&)> change;
    QString newMessage;  // empty: accepted on the new form
    QString newFocus;
    QString editMessage;  // empty: accepted on the edit form
    QString editFocus;
};

// Runs each CheckCase against both the new and the edit form.
class ProductCheckTest : public ProductTest, public ::testing::WithParamInterface<CheckCase> {};

}  // namespace

// Each case starts with two stored products. The new form must add a third only when accepted, and
// a refused edit must leave the other product's name as it was.
TEST_P(ProductCheckTest, NewAndEditRefuseWithTheMessageAndWriteNothing) {
    const CheckCase& c = GetParam();
    added("橡皮", "6901234567890");  // CP000001, whose barcode the cases reuse
    const QString other = added("尺子");

    ProductInput fresh = newInput("铅笔");
    c.change(fresh);
    const auto r = saveNew(fresh);
    EXPECT_EQ(r.ok, c.newMessage.isEmpty());
    EXPECT_EQ(r.message, c.newMessage.isEmpty() ? QString("新增成功！") : c.newMessage);
    EXPECT_EQ(r.focus, c.newFocus);
    // A refusal writes nothing, so the count stays at the two products added above.
    EXPECT_EQ(count("select count(*) from spinfo"), c.newMessage.isEmpty() ? 3 : 2);

    ProductInput edit = editInput(other);
    c.change(edit);
    const auto e = saveEdit(edit);
    EXPECT_EQ(e.ok, c.editMessage.isEmpty());
    EXPECT_EQ(e.message, c.editMessage.isEmpty() ? QString("修改成功！") : c.editMessage);
    EXPECT_EQ(e.focus, c.editFocus);
    if (!c.editMessage.isEmpty()) {
        EXPECT_EQ(stored(other).text(0, u"mingcheng"), "尺子");
    }
}

// The cases also fix the order of the checks: name, then ratios, then barcode, then numbers. The
// hidden discount has no focus field, while the POS discount focuses "PosDiscount". Exactly 1 is
// allowed, but anything above, even 1.0001, is refused, as is anything below 0. The barcode
// message and focus differ between the new form ("mingcheng") and the edit form ("tiaoxingma").
INSTANTIATE_TEST_SUITE_P(
    Products, ProductCheckTest,
    ::testing::Values(
        CheckCase{"EmptyName", [](ProductInput& in) { in.name = ""; }, "产品名称不能为空",
                  "mingcheng", "产品名称不能为空", "mingcheng"},
        CheckCase{"BlankName", [](ProductInput& in) { in.name = "   "; }, "产品名称不能为空",
                  "mingcheng", "产品名称不能为空", "mingcheng"},
        CheckCase{"HiddenRatioAboveOne", [](ProductInput& in) { in.discount = "1.01"; },
                  "折扣不能大于 1", "", "折扣不能大于 1", ""},
        CheckCase{"PosRatioAboveOne", [](ProductInput& in) { in.posDiscount = "1.0001"; },
                  "折扣不能大于 1", "PosDiscount", "折扣不能大于 1", "PosDiscount"},
        CheckCase{"RatiosOfExactlyOne",
                  [](ProductInput& in) {
                      in.discount = "1";
                      in.posDiscount = "1.00";
                  },
                  "", "", "", ""},
        CheckCase{"NameCheckedBeforeRatio",
                  [](ProductInput& in) {
                      // Both name and ratio are wrong here; only the name message is given.
                      in.name = "";
                      in.posDiscount = "2";
                  },
                  "产品名称不能为空", "mingcheng", "产品名称不能为空", "mingcheng"},
        CheckCase{"RatioCheckedBeforeBarcode",
                  [](ProductInput& in) {
                      // Ratio 2 together with CP000001's barcode: the ratio message comes first.
                      in.posDiscount = "2";
                      in.barcode = "6901234567890";
                  },
                  "折扣不能大于 1", "PosDiscount", "折扣不能大于 1", "PosDiscount"},
        CheckCase{"BarcodeOfAnotherProduct",
                  [](ProductInput& in) { in.barcode = " 6901234567890 "; },
                  "条形码（自定义编码）已经使用,请改用其它编码!", "mingcheng",
                  "条形码（自定义编码）已经使用, 请使用其它编码!", "tiaoxingma"},
        CheckCase{"PriceThatIsNoNumber", [](ProductInput& in) { in.salePrice = "1.2.3"; },
                  "'1.2.3' 不是有效的数字", "cankaoshoujia", "'1.2.3' 不是有效的数字",
                  "cankaoshoujia"},
        CheckCase{"NegativeHiddenRatio", [](ProductInput& in) { in.discount = "-0.5"; },
                  "折扣不能小于 0", "", "折扣不能小于 0", ""},
        CheckCase{"NegativePosRatio", [](ProductInput& in) { in.posDiscount = "-1"; },
                  "折扣不能小于 0", "PosDiscount", "折扣不能小于 0", "PosDiscount"},
        CheckCase{
            "PriceBeyondTheMoneyRange",
            [](ProductInput& in) { in.salePrice = "922337203685477.9999"; },
            "'922337203685477.9999' 超出金额范围 (最大 922337203685477.5807)", "cankaoshoujia",
            "'922337203685477.9999' 超出金额范围 (最大 922337203685477.5807)", "cankaoshoujia"},
        CheckCase{"WarningThatIsNoWholeNumber", [](ProductInput& in) { in.upperWarning = "12.5"; },
                  "'12.5' 不是有效的数字", "top2", "'12.5' 不是有效的数字", "top2"},
        CheckCase{"LowerWarningAboveUpper",
                  [](ProductInput& in) {
                      in.upperWarning = "10";
                      in.lowerWarning = "11";
                  },
                  basedata::LowerAboveUpperText, "bottom2", basedata::LowerAboveUpperText,
                  "bottom2"},
        CheckCase{"LowerWarningAboveTheBlankUpperDefault",
                  [](ProductInput& in) { in.lowerWarning = "1000001"; },
                  basedata::LowerAboveUpperText, "bottom2", basedata::LowerAboveUpperText,
                  "bottom2"},
        CheckCase{"EqualWarnings",
                  [](ProductInput& in) {
                      // Equal warnings of 5 and 5 pass, since lower may equal upper. The case
                      // above refuses lower 1000001 because a blank upper counts as its default of
                      // 1000000. Warnings must be whole numbers, so "12.5" is refused with focus
                      // on top2.
                      in.upperWarning = "5";
                      in.lowerWarning = "5";
                  },
                  "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Texts are stored trimmed and numbers are parsed into their columns. Purchase price and stock
// start at zero, the kind defaults to 计库存产品, and the first code is CP000001.
TEST_F(ProductTest, NewProductStoresTrimmedTextsAndItsNumbers) {
    ProductInput in = newInput(" 中华铅笔 ");
    in.pinyin = data::PinyinCode(in.name);
    in.barcode = " 6901 ";
    in.model = " HB ";
    in.size = "12支/盒";
    in.description = "六角杆";
    in.unit = "盒";
    in.salePrice = "12.3456";
    in.remark = " 畅销 ";
    in.posDiscount = "0.85";
    in.discount = "0.05";
    in.upperWarning = "500";
    in.lowerWarning = "20";
    const auto r = saveNew(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, "新增成功！");
    EXPECT_EQ(r.code, "CP000001");

    const auto row = stored("CP000001");
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.text(0, u"pbianhao"), "T000001");
    EXPECT_EQ(row.text(0, u"mingcheng"), "中华铅笔");
    EXPECT_EQ(row.text(0, u"pinyin"), "zhqb");
    EXPECT_EQ(row.text(0, u"tiaoxingma"), "6901");
    EXPECT_EQ(row.text(0, u"xinghao"), "HB");
    EXPECT_EQ(row.text(0, u"beizhu"), "畅销");
    EXPECT_EQ(row.money(0, u"cankaoshoujia"), data::Money::parse(u"12.3456"));
    EXPECT_EQ(row.money(0, u"jinjia"), data::Money());
    EXPECT_EQ(row.integer(0, u"kucun"), 0);
    EXPECT_EQ(row.text(0, u"cptype"), "计库存产品");
    EXPECT_EQ(row.integer(0, u"top2"), 500);
    EXPECT_EQ(row.integer(0, u"bottom2"), 20);
    EXPECT_EQ(row.money(0, u"PosDiscount"), data::Money::parse(u"0.85"));
    EXPECT_EQ(row.money(0, u"Discount"), data::Money::parse(u"0.05"));
}

// On a counted product, blank warnings become upper 1000000 and lower 0, written into the form as
// well. A stock-less product stores 0 and 0 whatever was typed.
TEST_F(ProductTest, BlankWarningsBecomeTheirDefaultsAndStockLessProductsStoreZero) {
    ProductInput counted = newInput("铅笔");
    ASSERT_TRUE(saveNew(counted).ok);
    EXPECT_EQ(counted.upperWarning, "1000000");  // written back into the form
    EXPECT_EQ(counted.lowerWarning, "0");
    EXPECT_EQ(stored(counted.code).integer(0, u"top2"), 1000000);
    EXPECT_EQ(stored(counted.code).integer(0, u"bottom2"), 0);

    ProductInput service = newInput("打印服务");
    service.kind = "不计库存产品";
    service.upperWarning = "50";
    service.lowerWarning = "5";
    ASSERT_TRUE(saveNew(service).ok);
    EXPECT_EQ(stored(service.code).integer(0, u"top2"), 0);
    EXPECT_EQ(stored(service.code).integer(0, u"bottom2"), 0);
    EXPECT_EQ(stored(service.code).text(0, u"cptype"), "不计库存产品");

    // The edit form of a stock-less product shows blank warnings; saving keeps 0 and 0, and the
    // kind stays whatever the form says.
    ProductInput edit = editInput(service.code);
    EXPECT_EQ(edit.upperWarning, "");
    EXPECT_EQ(edit.lowerWarning, "");
    edit.kind = "计库存产品";
    // The edit changes the kind, but the stored kind stays, so the warnings are still stored as 0.
    ASSERT_TRUE(saveEdit(edit).ok);
    EXPECT_EQ(stored(service.code).integer(0, u"top2"), 0);
    EXPECT_EQ(stored(service.code).text(0, u"cptype"), "不计库存产品");

    // A counted product's blank warnings on edit become the defaults too.
    ProductInput counts = editInput(counted.code);
    EXPECT_EQ(counts.upperWarning, "1000000");
    // A blank upper of " " becomes 1000000 again, while the lower value of 3 is kept.
    counts.upperWarning = " ";
    counts.lowerWarning = "3";
    ASSERT_TRUE(saveEdit(counts).ok);
    EXPECT_EQ(stored(counted.code).integer(0, u"top2"), 1000000);
    EXPECT_EQ(stored(counted.code).integer(0, u"bottom2"), 3);
}

// Blank barcodes are never compared, so a and b both save. On edit, the product's own barcode is
// skipped.
TEST_F(ProductTest, BarcodesAreUniqueExceptBlankAndTheProductsOwn) {
    const QString a = added("铅笔");
    const QString b = added("橡皮");  // two blank barcodes
    const QString c = added("尺子", "6901");
    EXPECT_FALSE(a.isEmpty());
    EXPECT_FALSE(b.isEmpty());

    // On edit: the product's own barcode does not count, nor do other blank barcodes.
    ProductInput own = editInput(c);
    own.name = "直尺";
    EXPECT_TRUE(saveEdit(own).ok);
    ProductInput blank = editInput(a);
    blank.model = "2B";
    EXPECT_TRUE(saveEdit(blank).ok);
    // Barcodes compare without regard to case, as everywhere in the database.
    added("胶水", "ABC1");
    ProductInput taken = editInput(b);
    taken.barcode = "abc1";
    // "abc1" collides with "ABC1". The new and edit forms word the refusal differently.
    EXPECT_EQ(saveEdit(taken).message, "条形码（自定义编码）已经使用, 请使用其它编码!");
    ProductInput fresh = newInput("胶带");
    fresh.barcode = "abc1";
    EXPECT_EQ(saveNew(fresh).message, "条形码（自定义编码）已经使用,请改用其它编码!");
}

// Edit writes only the form's fields; kind, stock and average price keep their stored values.
TEST_F(ProductTest, EditWritesEveryFieldButKindAndStock) {
    const QString code = added("铅笔", "111");
    db.exec("update spinfo set kucun=7, jinjia=3.5, AvgPrice=3.25 where bianhao=:b", {{"b", code}});
    ProductInput in = editInput(code);
    // The purchase price is loaded into the form as "3.5", and the save writes it back unchanged.
    EXPECT_EQ(in.purchasePrice, "3.5");
    EXPECT_EQ(in.category, "T000001");
    in.name = " 自动铅笔 ";
    in.pinyin = data::PinyinCode(in.name);
    in.barcode = "222";
    in.salePrice = "9.9";
    in.posDiscount = "0.9";
    const auto r = saveEdit(in);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, "修改成功！");
    const auto row = stored(code);
    EXPECT_EQ(row.text(0, u"mingcheng"), "自动铅笔");
    EXPECT_EQ(row.text(0, u"pinyin"), "zdqb");
    EXPECT_EQ(row.text(0, u"tiaoxingma"), "222");
    EXPECT_EQ(row.money(0, u"jinjia"), data::Money::parse(u"3.5"));  // written back unchanged
    EXPECT_EQ(row.money(0, u"cankaoshoujia"), data::Money::parse(u"9.9"));
    EXPECT_EQ(row.money(0, u"PosDiscount"), data::Money::parse(u"0.9"));
    EXPECT_EQ(row.integer(0, u"kucun"), 7);
    EXPECT_EQ(row.money(0, u"AvgPrice"), data::Money::parse(u"3.25"));
}

// An unknown code yields a form with an empty code rather than an error.
TEST_F(ProductTest, TheEditFormLoadsByCodeAndAnUnknownCodeGivesABlankForm) {
    const QString code = added("铅笔", "111");
    EXPECT_EQ(basedata::LoadProduct(db, code).barcode, "111");
    EXPECT_TRUE(basedata::LoadProduct(db, "CP999999").code.isEmpty());
}

// Both forms get CP000001 when opened. The second save finds it taken, picks the next free
// CP000002 and writes it back into the form, leaving the first product untouched.
TEST_F(ProductTest, ACodeTakenMeanwhileIsReplacedByTheNextFreeOne) {
    ProductInput first = newInput("铅笔");
    ProductInput second = newInput("橡皮");  // the same code, opened before the first was saved
    ASSERT_EQ(first.code, second.code);
    ASSERT_TRUE(saveNew(first).ok);
    const auto r = saveNew(second);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.code, "CP000002");
    EXPECT_EQ(second.code, "CP000002");
    EXPECT_EQ(stored("CP000001").text(0, u"mingcheng"), "铅笔");
}

// A sales line blocks deletion; purchases, pictures and prices do not. Deleting removes the
// product's picture and price rows but keeps its inout purchase row.
TEST_F(ProductTest, AProductInASalesLineCannotBeDeletedOneWithPurchasesOnlyCan) {
    const QString sold = added("铅笔");
    const QString bought = added("橡皮");
    addSale(sold);
    db.exec(
        "insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) "
        "values ('GSJH240305000001', :p, '2024-03-05', 10, '进货', 1.2)",
        {{"p", bought}});
    db.exec("insert into chanpinpic (bianhao, pic) values (:p, 'a.jpg')", {{"p", bought}});
    db.exec("insert into SpJianGe (GoodsID, price, Notes) values (:p, 2, '批发')", {{"p", bought}});

    EXPECT_EQ(basedata::CheckProductDeletion(db, sold), "此产品已经发生过消费业务，不能删除！");
    const auto refused = basedata::DeleteProduct(db, sold);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "此产品已经发生过消费业务，不能删除！");
    EXPECT_EQ(stored(sold).rowCount(), 1);

    EXPECT_EQ(basedata::CheckProductDeletion(db, bought), "");
    // DeleteProductQuestion only formats the code and name under a fixed caption.
    const auto q = basedata::DeleteProductQuestion(bought, "橡皮");
    EXPECT_EQ(q.caption, "询问：要删除此商品吗？");
    EXPECT_EQ(q.text, bought + "\n橡皮");
    const auto r = basedata::DeleteProduct(db, bought);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "删除成功！");
    EXPECT_EQ(stored(bought).rowCount(), 0);
    EXPECT_EQ(count("select count(*) from chanpinpic"), 0);
    EXPECT_EQ(count("select count(*) from SpJianGe"), 0);
    EXPECT_EQ(count("select count(*) from inout"), 1);
}

// Codes are bound as values, so quote-laden codes match no product. The deletion still reports ok
// while removing nothing, and a blank code is refused by the check.
TEST_F(ProductTest, DeletionBindsTheCode) {
    added("铅笔");
    added("橡皮");
    // Codes that would widen a statement formatted with quotes delete nothing.
    EXPECT_TRUE(basedata::DeleteProduct(db, "x\" or \"1\"=\"1").ok);
    EXPECT_TRUE(basedata::DeleteProduct(db, "x' or '1'='1").ok);
    EXPECT_EQ(count("select count(*) from spinfo"), 2);
    EXPECT_EQ(basedata::CheckProductDeletion(db, "  "), "没有记录可供删除！");
}

// The search trims its barcode, and a blank one lists every product. A string with quotes is
// matched as a literal barcode and finds nothing.
TEST_F(ProductTest, BarcodeSearchNarrowsTheListToThatBarcode) {
    added("铅笔", "6901");
    added("橡皮", "6902");
    added("尺子");
    EXPECT_EQ(basedata::LoadProductList(db).rowCount(), 3);
    EXPECT_EQ(basedata::LoadProductList(db, "   ").rowCount(), 3);
    const auto found = basedata::LoadProductList(db, " 6902 ");
    ASSERT_EQ(found.rowCount(), 1);
    EXPECT_EQ(found.text(0, u"产品名称"), "橡皮");
    EXPECT_EQ(found.text(0, u"产品种类"), "计库存产品");
    EXPECT_EQ(basedata::LoadProductList(db, "6902' or '1'='1").rowCount(), 0);
}

// The sales history lists only this product's sale, not the other product's. The purchase history
// has the two 进货 rows and leaves out the 退货 row.
TEST_F(ProductTest, PriceHistoriesListSalesAndPurchasesOfTheProduct) {
    const QString code = added("铅笔");
    const QString other = added("橡皮");
    addSale(code);
    addSale(other);
    db.exec(
        "insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) values "
        "('GSJH240301000001', :p, '2024-03-01', 10, '进货', 1.2), "
        "('GSTH240302000001', :p, '2024-03-02', 1, '退货', 1.2), "
        "('GSJH240303000001', :p, '2024-03-03', 5, '进货', 1.1)",
        {{"p", code}});
    const auto sales = basedata::SalesPriceHistory(db, code);
    ASSERT_EQ(sales.rowCount(), 1);
    EXPECT_EQ(sales.columnNames(), QStringList({"日期", "成交价格"}));
    EXPECT_EQ(sales.money(0, u"成交价格"), data::Money::parse(u"12.5"));
    const auto purchases = basedata::PurchasePriceHistory(db, code);
    ASSERT_EQ(purchases.rowCount(), 2);
    EXPECT_EQ(purchases.columnNames(), QStringList({"日期", "成交价格"}));
}
