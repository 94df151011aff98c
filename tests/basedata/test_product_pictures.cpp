// Pictures and alternative prices of a product: safe names, copying into chanpin/, and the one
// transaction that writes product, pictures and prices together or not at all.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "basedata/product_pictures.h"
#include "basedata/product_prices.h"
#include "basedata/products.h"
#include "basedata_fixture.h"

using basedata::ProductPictures;
using basedata::ProductPrices;

namespace {

// Fixture whose source pictures live in photos/, outside the shop's chanpin folder that saves copy
// into.
class PictureTest : public basedatatest::BaseDataTest {
  protected:
    // Category T000001 must exist because NewProductInput is given it. photos/ is made here, while
    // chanpin/ is left for a save to create.
    void SetUp() override {
        BaseDataTest::SetUp();
        addCategory("T000001", "文具");
        ASSERT_TRUE(QDir().mkpath(pathIn("photos")));
    }
    // A picture file outside the shop folder.
    QString picture(const QString& name, const QByteArray& content = "picture") {
        // Writes content to photos/name and returns the full path. Different contents let tests
        // tell copies apart later.
        const QString path = pathIn("photos/" + name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    basedata::ProductInput newInput(const QString& name) {
        basedata::ProductInput in = basedata::NewProductInput(db, "T000001");
        in.name = name;
        return in;
    }
    // Sorted by name, so comparisons with fixed lists do not depend on directory order.
    QStringList folderFiles() { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    const QString folder = pathIn("shop/chanpin");
};

}  // namespace

// SafePictureName keeps only the last path part under either separator and drops leading dots. It
// lowercases the extension and replaces characters such as ':', '*', '?' and tab with '_'. It
// gives "" when nothing is left. Long names are cut: 150 characters plus ".jpeg" become 95 plus
// ".jpeg", 100 in all.
TEST(PictureName, KeepsOnlyASafeFileName) {
    struct Case {
        QString given;
        QString safe;
    };
    const Case cases[] = {
        {"Photo.JPG", "Photo.jpg"},
        {"/home/shop/铅笔.png", "铅笔.png"},
        {"C:\\图片\\尺子.bmp", "尺子.bmp"},
        {"../../etc/passwd.png", "passwd.png"},
        {"..\\..\\x.jpg", "x.jpg"},
        {"..png", "png"},
        {".hidden.jpg", "hidden.jpg"},
        {"a:b*c?.jpg", "a_b_c_.jpg"},
        {"tab\there.jpg", "tab_here.jpg"},
        {"..", ""},
        {"/", ""},
        {QString(150, u'长') + ".jpeg", QString(95, u'长') + ".jpeg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(basedata::SafePictureName(c.given), c.safe) << c.given.toStdString();
}

// add returns an empty string on success and the message otherwise, and each refusal here leaves
// the list empty. A file that does not exist already gets the copy-error message at add time.
TEST_F(PictureTest, AddRefusesNothingChosenOtherFormatsAndMissingFiles) {
    ProductPictures pictures(folder);
    EXPECT_EQ(pictures.add("  "), "您还没有选择图片！");
    EXPECT_EQ(pictures.add(picture("notes.txt")), "请选择BMP、JPG或PNG格式的图片！");
    EXPECT_EQ(pictures.add(pathIn("photos/gone.jpg")), "在拷贝文件时出错，请重新试一边！");
    EXPECT_TRUE(pictures.isEmpty());
    EXPECT_EQ(pictures.add(picture("a.JPG")), "");
    ASSERT_EQ(pictures.rows().size(), 1u);
    // The row holds the safe name with its lower-case extension, while the display path still
    // names the chosen "a.JPG".
    EXPECT_EQ(pictures.rows()[0].pic, "a.jpg");
    // Before the save the chosen file itself is shown.
    EXPECT_EQ(pictures.displayPath(0), pathIn("photos/a.JPG"));
}

// Nothing is copied at add. SaveNewProduct creates the folder, copies both files and writes one
// chanpinpic row for each.
TEST_F(PictureTest, SaveCopiesPicturesIntoANewFolderAndWritesTheirRows) {
    ProductPictures pictures(folder);
    ProductPrices prices;
    ASSERT_EQ(pictures.add(picture("front.jpg", "front")), "");
    ASSERT_EQ(pictures.add(picture("back.png", "back")), "");
    basedata::ProductInput in = newInput("铅笔");
    ASSERT_FALSE(QFileInfo::exists(folder));
    const auto r = basedata::SaveNewProduct(db, in, pictures, prices);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(folderFiles(), QStringList({"back.png", "front.jpg"}));

    // Loading reads the rows back in the order they were added and points displayPath into the
    // folder. A freshly loaded list reports no changes.
    ProductPictures reloaded(folder);
    reloaded.load(db, r.code);
    ASSERT_EQ(reloaded.rows().size(), 2u);
    EXPECT_EQ(reloaded.rows()[0].pic, "front.jpg");
    EXPECT_EQ(reloaded.displayPath(0), QDir(folder).filePath("front.jpg"));
    EXPECT_FALSE(reloaded.hasChanges());
}

TEST_F(PictureTest, AnotherPicturesFileIsNeverOverwritten) {
    ProductPrices prices;
    ProductPictures first(folder);
    ASSERT_EQ(first.add(picture("1.jpg", "first")), "");
    basedata::ProductInput a = newInput("铅笔");
    ASSERT_TRUE(basedata::SaveNewProduct(db, a, first, prices).ok);

    // Another file of the same name gets a name of its own; the same file again is reused.
    ASSERT_TRUE(QDir().mkpath(pathIn("photos/other")));
    ProductPictures second(folder);
    ASSERT_EQ(second.add(picture("other/1.jpg", "second")), "");
    ASSERT_EQ(second.add(picture("1.jpg", "first")), "");
    basedata::ProductInput b = newInput("橡皮");
    ASSERT_TRUE(basedata::SaveNewProduct(db, b, second, prices).ok);

    EXPECT_EQ(folderFiles(), QStringList({"1.jpg", "1_2.jpg"}));
    QFile kept(QDir(folder).filePath("1.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "first");
    // Product b gets a row for each file: 1_2.jpg for the other file and 1.jpg for the file that
    // was already stored.
    EXPECT_EQ(count("select count(*) from chanpinpic where bianhao=:b and pic='1_2.jpg'",
                    {{"b", b.code}}),
              1);
    EXPECT_EQ(
        count("select count(*) from chanpinpic where bianhao=:b and pic='1.jpg'", {{"b", b.code}}),
        1);
}

// A save whose second copy fails rolls everything back. No product, picture or price row is left,
// and the already copied a.jpg is removed again.
TEST_F(PictureTest, AFailingCopyLeavesNoProductPictureOrPriceRow) {
    ProductPictures pictures(folder);
    ProductPrices prices;
    // The price list is loaded for CP000001, the code the new product will get. post changes only
    // the list in memory.
    prices.load(db, "CP000001");
    ASSERT_TRUE(prices.post(0, "9.5", "批发价").ok);
    ASSERT_EQ(pictures.add(picture("a.jpg")), "");
    const QString lost = picture("b.jpg");
    ASSERT_EQ(pictures.add(lost), "");
    ASSERT_TRUE(QFile::remove(lost));  // the second file vanishes before the save

    basedata::ProductInput in = newInput("铅笔");
    const auto r = basedata::SaveNewProduct(db, in, pictures, prices);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "在拷贝文件时出错，请重新试一边！");
    EXPECT_EQ(count("select count(*) from spinfo"), 0);
    EXPECT_EQ(count("select count(*) from chanpinpic"), 0);
    EXPECT_EQ(count("select count(*) from SpJianGe"), 0);
    EXPECT_TRUE(folderFiles().isEmpty());  // the first copy is taken back
}

// remove only marks a picture. Its row goes at SaveEditedProduct, and the copied file stays in the
// folder.
TEST_F(PictureTest, RemovedPicturesLoseTheirRowAtSaveAndKeepTheirFile) {
    ProductPictures pictures(folder);
    ProductPrices prices;
    ASSERT_EQ(pictures.add(picture("a.jpg", "a")), "");
    ASSERT_EQ(pictures.add(picture("b.jpg", "b")), "");
    basedata::ProductInput in = newInput("铅笔");
    ASSERT_TRUE(basedata::SaveNewProduct(db, in, pictures, prices).ok);

    ProductPictures edit(folder);
    edit.load(db, in.code);
    ASSERT_EQ(edit.remove(1), "");
    // Index 5 is beyond the two loaded rows. An empty list refuses index 0 with the same message.
    EXPECT_EQ(edit.remove(5), "没有图片可以删除");
    EXPECT_EQ(count("select count(*) from chanpinpic"), 2);  // nothing written before the save
    ASSERT_TRUE(basedata::SaveEditedProduct(db, in, edit, prices).ok);
    EXPECT_EQ(db.scalar("select pic from chanpinpic").toString(), "a.jpg");
    EXPECT_EQ(count("select count(*) from chanpinpic"), 1);
    EXPECT_EQ(folderFiles(), QStringList({"a.jpg", "b.jpg"}));

    ProductPictures none(folder);
    EXPECT_EQ(none.remove(0), "没有图片可以删除");
}

// displayPath gives "" for a stored name that leads out of the folder with "../" and for a file
// that is not there. Only ok.jpg, copied into the folder, gets a path.
TEST_F(PictureTest, StoredNamesThatLeaveTheFolderShowNothing) {
    picture("secret.jpg");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::copy(pathIn("photos/secret.jpg"), QDir(folder).filePath("ok.jpg"));
    db.exec(
        "insert into chanpinpic (bianhao, pic) values ('CP000001', '../photos/secret.jpg'), "
        "('CP000001', 'ok.jpg'), ('CP000001', 'missing.jpg')");
    ProductPictures pictures(folder);
    pictures.load(db, "CP000001");
    ASSERT_EQ(pictures.rows().size(), 3u);
    EXPECT_EQ(pictures.displayPath(0), "");
    EXPECT_EQ(pictures.displayPath(1), QDir(folder).filePath("ok.jpg"));
    EXPECT_EQ(pictures.displayPath(2), "");
}

// Prices, like pictures, stay in memory until the product itself saves.
TEST_F(PictureTest, PricesAreWrittenOnlyWithTheProduct) {
    ProductPictures pictures(folder);
    ProductPrices prices;
    basedata::ProductInput in = newInput("铅笔");
    prices.load(db, in.code);
    // A blank price is refused with focus on "price" and adds no row.
    const auto blank = prices.post(0, "  ", "零售");
    EXPECT_FALSE(blank.ok);
    EXPECT_EQ(blank.message, "价格不能为空");
    EXPECT_EQ(blank.focus, "price");
    EXPECT_TRUE(prices.rows().empty());
    // Posting at an index equal to the row count appends, so 0 then 1 gives two rows. Notes are
    // trimmed: " 批发价 " is stored as "批发价".
    ASSERT_TRUE(prices.post(0, "9.5", " 批发价 ").ok);
    ASSERT_TRUE(prices.post(1, "12", "零售价").ok);
    EXPECT_EQ(count("select count(*) from SpJianGe"), 0);
    ASSERT_TRUE(basedata::SaveNewProduct(db, in, pictures, prices).ok);
    EXPECT_EQ(count("select count(*) from SpJianGe where GoodsID=:g", {{"g", in.code}}), 2);
    EXPECT_EQ(db.scalar("select Notes from SpJianGe where price=9.5").toString(), "批发价");

    // Editing: change one, delete one, add one; the table changes only when the product saves.
    ProductPrices edit;
    edit.load(db, in.code);
    ASSERT_EQ(edit.rows().size(), 2u);
    ASSERT_TRUE(edit.post(0, "9", "批发价").ok);
    edit.remove(1);
    ASSERT_TRUE(edit.post(1, "8.8", "会员价").ok);
    EXPECT_EQ(count("select count(*) from SpJianGe where price=12"), 1);
    ASSERT_TRUE(basedata::SaveEditedProduct(db, in, pictures, edit).ok);
    const auto rows = db.query("select price, Notes from SpJianGe order by price");
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.money(0, u"price"), data::Money::parse(u"8.8"));
    EXPECT_EQ(rows.money(1, u"price"), data::Money::fromYuan(9));

    // A price list never opened leaves the stored prices alone.
    ASSERT_TRUE(basedata::SaveEditedProduct(db, in, pictures, ProductPrices()).ok);
    EXPECT_EQ(count("select count(*) from SpJianGe"), 2);
}
