// The new and edit product forms opened from the list: checks and their messages, defaults,
// pictures kept with the product and alternative prices.
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "basedata/ui/picture_viewer.h"
#include "basedata/ui/product_form.h"
#include "basedata/ui/product_list_window.h"
#include "data/pinyin/pinyin.h"
#include "products_fixture.h"

using basedata::ui::ProductForm;
using basedata::ui::Tchanpin_frm;
using basedata::ui::Tedit_cp_frm;
using basedata::ui::Tnew_cp_frm;
using productsui::action;
using productsui::answerBox;
using productsui::button;
using productsui::selectCode;
using productsui::selectNode;
using productsui::ShownBox;
using productsui::shownCodes;
using testsupport::answerNext;
using testsupport::answerNextMessage;

namespace {

// Adds helpers that make real image files and read stored product columns directly, so the tests
// check what reached disk and the database, not only what the form shows.
class ProductFormTest : public productsui::ProductScreenTest {
  protected:
    // Writes a solid 40 by 30 image to pathIn(name) and returns the path. The picture tab then
    // works on a real file, whose colour the edit-form check later reads back, for example red at
    // pixel (1,1).
    QString picture(const QString& name, const QColor& colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pathIn(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Reads one column of the spinfo row with that bianhao. The column name is joined into the SQL
    // text, so only literal names from the tests are passed.
    QVariant stored(const QString& column, const QString& code) {
        return db.scalar("select " + column + " from spinfo where bianhao=:b", {{"b", code}});
    }
};

// The form's own "保存" (the price tab has one too).
QPushButton* productSave(ProductForm* form) {
    // Matches only a 保存 whose direct parent is the form; the price tab's button sits deeper and
    // fails that test.
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (b->text() == "保存" && b->parentWidget() == form) return b;
    ADD_FAILURE() << "no 保存 on the form";
    return nullptr;
}

QPushButton* priceButton(ProductForm* form, const QString& text) {
    // Index 2 is the price tab. Searching only its widget keeps 新增 and 保存 from matching the form's
    // own buttons.
    return button(form->tabs()->widget(2), text);
}

QTableView* priceGrid(ProductForm* form) {
    // Found by the object name prices. The tests use column 0 of its model as the price and column
    // 1 as the note.
    return form->findChild<QTableView*>("prices");
}

// Types into a cell of the price grid as its editor would commit it.
void typePrice(ProductForm* form, int row, int column, const QString& text) {
    // Writes through the model, so no editor or delegate is involved. EXPECT fails if the cell
    // refuses the text.
    QAbstractItemModel* model = priceGrid(form)->model();
    EXPECT_TRUE(model->setData(model->index(row, column), text));
}

// Clicks the form's "保存" and returns the message it showed.
QString saveAndRead(ProductForm* form) {
    // The answer is registered before the click because the message is modal. shown stays empty if
    // the save shows no message.
    QString shown;
    answerNextMessage(&shown);
    productSave(form)->click();
    return shown;
}

void leave(QWidget* w) {
    // A focus-out event sent straight to the widget makes it react as if the user tabbed away,
    // without moving real focus. The kind box applies its effect when it is left.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

void click(QWidget* w) {
    // The press and release are sent directly, at the widget's centre, with both local and global
    // positions, so no real cursor is involved.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

}  // namespace

// Takes one form through each check in turn: empty name, a discount above 1, a barcode already in
// use, then a valid save. A failed check keeps the form open and moves focus to the field at
// fault.
TEST_F(ProductFormTest, NewProductIsCheckedSavedAndShownInTheList) {
    Tchanpin_frm list(db, home);
    list.show();
    selectNode(list.tree(), "笔");
    QStringList messages;
    QString code, pinyin, focusAfterEmptyName, focusAfterBadRatio;
    bool warningsReadOnly = false;
    // 新增 opens the form modally, so the whole session runs in this callback before trigger
    // returns.
    answerNext<Tnew_cp_frm>([&](Tnew_cp_frm* form) {
        EXPECT_EQ(form->windowTitle(), "新增产品资料");
        code = form->field("bianhao")->text();
        EXPECT_EQ(form->findChild<QStatusBar*>()->findChild<QLabel*>()->text(),
                  basedata::WarningDefaultsHint);
        messages << saveAndRead(form);
        // Focus is read right after the message, before later typing moves it.
        focusAfterEmptyName = form->focusWidget() ? form->focusWidget()->objectName() : "";

        // Typed key by key rather than with setText, so pinyin is filled as the name changes: 钢笔
        // gives gb.
        testsupport::typeText(form->field("mingcheng"), "钢笔");
        pinyin = form->field("pinyin")->text();
        form->field("PosDiscount")->setText("1.01");
        messages << saveAndRead(form);
        focusAfterBadRatio = form->focusWidget() ? form->focusWidget()->objectName() : "";
        form->field("PosDiscount")->setText("1");

        // The spaces still clash with 6901, so the barcode is trimmed before its uniqueness check.
        form->field("tiaoxingma")->setText(" 6901 ");  // the pencil's barcode
        messages << saveAndRead(form);
        form->field("tiaoxingma")->setText("6903");

        // Leaving the box after choosing the not-stock-counted kind makes both warning levels
        // read-only; the save then stores them as 0.
        form->kindBox()->setCurrentText(basedata::NotStockCountedKind);
        leave(form->kindBox());
        warningsReadOnly =
            form->field("top2")->isReadOnly() && form->field("bottom2")->isReadOnly();
        messages << saveAndRead(form);
        // Only reached if the save was refused. Yes to the discard question closes the form, so
        // that 新增's trigger can return.
        if (form->isVisible()) {
            answerNextMessage(nullptr, QMessageBox::Yes);  // "放弃修改？"
            form->reject();
        }
    });
    action(&list, "新增")->trigger();

    // SetUp made three products in this order, so the form offers the fourth code.
    EXPECT_EQ(code, "CP000004");
    EXPECT_EQ(messages,
              (QStringList{"产品名称不能为空", "折扣不能大于 1",
                           "条形码（自定义编码）已经使用,请改用其它编码!", "新增成功！"}));
    EXPECT_EQ(focusAfterEmptyName, "mingcheng");
    EXPECT_EQ(focusAfterBadRatio, "PosDiscount");
    EXPECT_EQ(pinyin, "gb");
    EXPECT_TRUE(warningsReadOnly);

    // The saved product is in the list (the category filter still applied) and is current.
    EXPECT_EQ(shownCodes(list.grid()), (QStringList{pencil, "CP000004"}));
    // After the save, the grid's current row is the new product.
    EXPECT_EQ(list.grid()->rows().text(list.grid()->currentRow(), u"编号"), "CP000004");
    EXPECT_EQ(stored("pbianhao", "CP000004").toString(), pens);
    EXPECT_EQ(stored("pinyin", "CP000004").toString(), "gb");
    EXPECT_EQ(stored("tiaoxingma", "CP000004").toString(), "6903");
    EXPECT_EQ(stored("top2", "CP000004").toLongLong(), 0);
    EXPECT_EQ(stored("bottom2", "CP000004").toLongLong(), 0);
}

// The edit form keeps the kind fixed and accepts the product's own barcode but refuses another
// product's. Blank warning levels are refilled with 1000000 and 0 even by a save that is then
// refused.
TEST_F(ProductFormTest, EditFormFillsBlankWarningsAndRefusesAnotherProductsBarcode) {
    Tchanpin_frm list(db, home);
    list.show();
    selectCode(list.grid(), pencil);
    QStringList messages;
    QString name, focusAfterBarcode, upperShown, lowerShown;
    bool kindFixed = false;
    answerNext<Tedit_cp_frm>([&](Tedit_cp_frm* form) {
        EXPECT_EQ(form->windowTitle(), "修改产品资料");
        name = form->field("mingcheng")->text();
        kindFixed = !form->kindBox()->isEnabled();
        form->field("top2")->clear();
        form->field("bottom2")->clear();
        form->field("tiaoxingma")->setText("6902");  // the letter paper's barcode
        messages << saveAndRead(form);
        focusAfterBarcode = form->focusWidget() ? form->focusWidget()->objectName() : "";
        // Read after the refused save: the blanks were already filled before the barcode check
        // stopped it.
        upperShown = form->field("top2")->text();
        lowerShown = form->field("bottom2")->text();

        form->field("tiaoxingma")->setText("6901");  // its own barcode is no clash
        form->field("mingcheng")->setText("铅笔 HB");
        form->field("cankaoshoujia")->setText("1.5");
        messages << saveAndRead(form);
        if (form->isVisible()) {
            answerNextMessage(nullptr, QMessageBox::Yes);  // "放弃修改？"
            form->reject();
        }
    });
    // Enter on the list opens the edit form on the current row.
    testsupport::pressKey(list.grid()->view(), Qt::Key_Return);

    EXPECT_EQ(name, "铅笔");
    EXPECT_TRUE(kindFixed);
    EXPECT_EQ(messages,
              (QStringList{"条形码（自定义编码）已经使用, 请使用其它编码!", "修改成功！"}));
    EXPECT_EQ(focusAfterBarcode, "tiaoxingma");
    EXPECT_EQ(upperShown, "1000000");
    EXPECT_EQ(lowerShown, "0");
    EXPECT_EQ(stored("mingcheng", pencil).toString(), "铅笔 HB");
    // Pinyin is worked out again from the new name, so it is compared with PinyinCode rather than
    // with a fixed string.
    EXPECT_EQ(stored("pinyin", pencil).toString(), data::PinyinCode("铅笔 HB"));
    EXPECT_EQ(stored("top2", pencil).toLongLong(), 1000000);
    // The list updates the edited row and keeps it current.
    EXPECT_EQ(list.grid()->rows().text(list.grid()->currentRow(), u"产品名称"), "铅笔 HB");
}

// Pictures and prices wait in the form until the product is saved. Before that nothing reaches
// chanpinpic or SpJianGe; after it, only the kept picture is copied under chanpin and recorded,
// along with the one price.
TEST_F(ProductFormTest, PicturesAndPricesAreWrittenWithTheProduct) {
    const QString first = picture("first.png", Qt::red);
    const QString second = picture("second.png", Qt::blue);
    ShownBox box;
    QStringList gridPictures;
    int pricesBeforeSave = -1;
    QString priceMessage, priceFocusColumn, noPicture;
    {
        Tnew_cp_frm form(db, home, pens);
        form.show();
        form.tabs()->setCurrentIndex(1);
        // No file has been chosen, so 保存图片 shows an error box whose title and text are captured.
        answerBox(&box);
        button(&form, "保存图片")->click();
        EXPECT_EQ(box.title, "出错提示");
        EXPECT_EQ(box.text, "您还没有选择图片！");

        // Shows the file in the label without keeping it in the picture grid.
        form.takeChosenFile(first);
        EXPECT_FALSE(form.pictureLabel()->pixmap().isNull());
        // Shown but not kept yet: there is no picture of the product to view.
        answerNextMessage(&noPicture);
        // Clicking before the picture is kept gives 没有可以显示的图片 instead of opening the viewer.
        click(form.pictureLabel());
        button(&form, "保存图片")->click();
        form.takeChosenFile(second);
        button(&form, "保存图片")->click();
        // The picture deleted is the selected one, not the first.
        form.pictureGrid()->setCurrentRow(1);
        action(form.pictureGrid(), "删除图片文件")->trigger();
        gridPictures = shownCodes(form.pictureGrid(), "pic");

        form.tabs()->setCurrentIndex(2);
        // Saving an empty new price row fails with 价格不能为空 and moves the current cell to column 0,
        // the price.
        priceButton(&form, "新增")->click();
        answerNextMessage(&priceMessage);
        priceButton(&form, "保存")->click();
        priceFocusColumn = QString::number(priceGrid(&form)->currentIndex().column());
        typePrice(&form, 0, 0, "12.5");
        typePrice(&form, 0, 1, "批发价");
        priceButton(&form, "保存")->click();
        // Even a valid price row writes nothing while the product itself is unsaved.
        pricesBeforeSave = db.scalar("select count(*) from SpJianGe").toInt();

        form.field("mingcheng")->setText("彩笔");
        // Pictures are still only in the form at this point.
        EXPECT_EQ(db.scalar("select count(*) from chanpinpic").toInt(), 0);
        EXPECT_EQ(saveAndRead(&form), "新增成功！");
    }
    EXPECT_EQ(noPicture, "没有可以显示的图片");
    EXPECT_EQ(gridPictures, QStringList{"first.png"});
    EXPECT_EQ(priceMessage, "价格不能为空");
    EXPECT_EQ(priceFocusColumn, "0");
    EXPECT_EQ(pricesBeforeSave, 0);

    const QString code = "CP000004";
    // The kept file is copied into chanpin under the test folder; the deleted one never is.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("chanpin/first.png")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("chanpin/second.png")));
    EXPECT_EQ(db.scalar("select pic from chanpinpic where bianhao=:b", {{"b", code}}).toString(),
              "first.png");
    EXPECT_EQ(db.scalar("select count(*) from chanpinpic").toInt(), 1);
    EXPECT_EQ(db.scalar("select Notes from SpJianGe where GoodsID=:b", {{"b", code}}).toString(),
              "批发价");
    EXPECT_EQ(
        db.scalar("select count(*) from SpJianGe where GoodsID=:b and price=12.5", {{"b", code}})
            .toInt(),
        1);

    // The edit form finds them again; a click on the picture opens the viewer.
    Tchanpin_frm list(db, home);
    selectCode(list.grid(), code);
    // The form is opened directly on the code and reloads pictures and prices from the database.
    Tedit_cp_frm form(db, home, code);
    form.show();
    form.tabs()->setCurrentIndex(1);
    EXPECT_EQ(shownCodes(form.pictureGrid(), "pic"), QStringList{"first.png"});
    ASSERT_FALSE(form.pictureLabel()->pixmap().isNull());
    // The label shows the stored red image, so the kept file is the first one.
    EXPECT_EQ(form.pictureLabel()->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
    QString viewerStatus;
    bool viewerClosed = false;
    // A click on the viewer's picture should close it. reject runs only if it did not, so the test
    // cannot hang on the modal viewer.
    answerNext<basedata::ui::Tlook_pic_frm>([&](basedata::ui::Tlook_pic_frm* viewer) {
        viewerStatus = viewer->findChild<QStatusBar*>()->currentMessage();
        click(viewer->pictureLabel());
        viewerClosed = !viewer->isVisible();
        if (!viewerClosed) viewer->reject();
    });
    click(form.pictureLabel());
    EXPECT_EQ(viewerStatus, "提示：点击图片关闭。");
    EXPECT_TRUE(viewerClosed);
    form.tabs()->setCurrentIndex(2);
    ASSERT_EQ(priceGrid(&form)->model()->rowCount(), 1);
    EXPECT_EQ(priceGrid(&form)->model()->index(0, 1).data().toString(), "批发价");
}

// Giving up after adding a picture and a price leaves things as SetUp made them: three products,
// no picture rows, no prices and no copied file.
TEST_F(ProductFormTest, GivingUpWritesNothing) {
    const QString file = picture("kept.png", Qt::green);
    {
        Tnew_cp_frm form(db, home, pens);
        form.show();
        form.field("mingcheng")->setText("毛笔");
        form.tabs()->setCurrentIndex(1);
        form.takeChosenFile(file);
        button(&form, "保存图片")->click();
        form.tabs()->setCurrentIndex(2);
        priceButton(&form, "新增")->click();
        typePrice(&form, 0, 0, "3");
        QString asked;
        // Yes to the discard question closes the form without saving anything.
        answerNextMessage(&asked, QMessageBox::Yes);
        button(&form, "放弃")->click();
        EXPECT_EQ(asked, "放弃修改？");
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(db.scalar("select count(*) from spinfo").toInt(), 3);
    EXPECT_EQ(db.scalar("select count(*) from chanpinpic").toInt(), 0);
    EXPECT_EQ(db.scalar("select count(*) from SpJianGe").toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("chanpin/kept.png")));
}

// Esc closes an untouched form at once, but asks first once something has been typed. No keeps the
// form and its text; Yes closes it without saving.
TEST_F(ProductFormTest, EscOnAFilledFormAsksBeforeThrowingItAway) {
    Tnew_cp_frm form(db, home, pens);
    form.show();
    // Untouched: Esc closes at once.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());

    form.show();
    testsupport::typeText(form.field("mingcheng"), "毛笔");
    QString asked;
    answerNextMessage(&asked, QMessageBox::No);
    // Sent to the field holding the text, as when a user presses Esc while typing.
    QTest::keyClick(form.field("mingcheng"), Qt::Key_Escape);
    EXPECT_EQ(asked, "放弃修改？");
    EXPECT_TRUE(form.isVisible());  // "否" keeps what was typed
    EXPECT_EQ(form.field("mingcheng")->text(), "毛笔");

    answerNextMessage(&asked, QMessageBox::Yes);
    QTest::keyClick(form.field("mingcheng"), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(db.scalar("select count(*) from spinfo").toInt(), 3);
}

// The warning fields keep only digits as they are typed: 12.7 becomes 127 and -20 becomes 20. A
// lower level above the upper one stops the save, with focus on the lower field.
TEST_F(ProductFormTest, WarningLevelsTakeDigitsOnlyAndTheLowerMayNotExceedTheUpper) {
    Tnew_cp_frm form(db, home, pens);
    form.show();
    form.field("mingcheng")->setText("钢笔");
    testsupport::typeText(form.field("top2"), "12.7");
    testsupport::typeText(form.field("bottom2"), "-20");
    EXPECT_EQ(form.field("top2")->text(), "127");
    EXPECT_EQ(form.field("bottom2")->text(), "20");
    // 200 against an upper level of 127 is the case the save refuses.
    form.field("bottom2")->setText("200");
    EXPECT_EQ(saveAndRead(&form), basedata::LowerAboveUpperText);
    EXPECT_EQ(form.focusWidget(), form.field("bottom2"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(db.scalar("select count(*) from spinfo").toInt(), 3);
}
