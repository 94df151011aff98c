// The customer return entry and list, driven as a clerk drives them: a barcode scanned, price and
// quantity typed, a check refusing with the cursor on the field to fix, the save; the list's
// colours, printout and delete.
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "sales/customer_return.h"
#include "sales/ui/customer_return_form.h"
#include "sales/ui/customer_return_list_window.h"
#include "sales_ui_fixture.h"
#include "support/screen_driver.h"

using namespace salesuitest;
using sales::ui::Tkh_tuihuo_frm;
using sales::ui::Tkh_tuihuo_m_frm;

namespace {

const QString PenBarcode = QStringLiteral("6901234500011");

// Presses Enter where the cursor is, in the form the clerk looks at (a message box just closed
// gives the form back the keyboard).
void enter(QWidget* form) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form->focusWidget(), Qt::Key_Return);
}

// Types into the field that has the cursor, as a clerk does, and presses Enter.
void typeAndEnter(QWidget* form, const QString& text) {
    QWidget* field = form->focusWidget();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, text);
    enter(form);
}

class ReturnUiTest : public SalesUiTest {
  protected:
    void SetUp() override {
        SalesUiTest::SetUp();
        db.exec("update spinfo set tiaoxingma=:t where bianhao=:b",
                {{"t", PenBarcode}, {"b", Pen}});
    }
    qint64 placeholders() {
        return count("select count(*) from xf where chanpinbianhao='产品编号'");
    }
};

}  // namespace

TEST_F(ReturnUiTest, ClerkScansTypesIsStoppedAtTheQuantityAndSaves) {
    setAccount(School, "0", "2");
    testsupport::ModalAnswers answers;
    Tkh_tuihuo_frm form(env());
    form.show();
    EXPECT_EQ(form.windowTitle(), "客户退货");
    EXPECT_TRUE(form.number().startsWith("KHTH"));
    EXPECT_EQ(placeholders(), 1);
    EXPECT_EQ(child<QLineEdit>(&form, "customerName")->text(), "普通客户");
    EXPECT_EQ(child<QLineEdit>(&form, "staffName")->text(), "王强");
    EXPECT_EQ(form.productCode(), "产品编号");
    EXPECT_EQ(form.blockText(), "产品");

    // The customer from the chooser.
    answers.then([](QWidget* list) { pick(list, "客户名称", "明德中学"); });
    child<QPushButton>(&form, "findCustomer")->click();
    EXPECT_EQ(child<QLineEdit>(&form, "customerName")->text(), "明德中学");

    // An unknown barcode is refused and cleared; the pen's fills the product block.
    EXPECT_EQ(form.focusWidget(), child<QWidget>(&form, "barcode"));
    answers.thenPress();
    typeAndEnter(&form, "999");
    EXPECT_TRUE(answers.boxes.contains("提示|" + sales::ReturnUnknownBarcodeText));
    EXPECT_TRUE(child<QLineEdit>(&form, "barcode")->text().isEmpty());
    typeAndEnter(&form, PenBarcode);
    EXPECT_EQ(form.productCode(), Pen);
    EXPECT_TRUE(form.blockText().startsWith("中性笔 0.5mm 黑色")) << form.blockText().toStdString();

    // Price typed, quantity left at 0: Enter goes on to "确定", the check stops the save and
    // puts the cursor back into the quantity.
    EXPECT_EQ(form.focusWidget(), child<QWidget>(&form, "price"));
    typeAndEnter(&form, "1.5");
    EXPECT_EQ(form.focusWidget(), child<QWidget>(&form, "quantity"));
    enter(&form);
    EXPECT_EQ(form.focusWidget(), child<QWidget>(&form, "ok"));
    answers.thenPress();
    enter(&form);
    EXPECT_TRUE(answers.boxes.contains("提示|请输入退货的数量！"))
        << answers.boxes.join("\n").toStdString();
    EXPECT_EQ(form.focusWidget(), child<QWidget>(&form, "quantity"));
    EXPECT_FALSE(form.saved());
    EXPECT_EQ(stock(Pen), 100);

    answers.thenPress();
    typeAndEnter(&form, "4");
    enter(&form);
    EXPECT_TRUE(answers.boxes.contains("提示|退货完成！"))
        << answers.boxes.join("\n").toStdString();
    EXPECT_TRUE(form.saved());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.customerCode(), School);

    // 4 x 1.50 back into stock and onto the account, where it first pays off the debt of 2.
    EXPECT_EQ(stock(Pen), 104);
    EXPECT_EQ(account(), (Account{yuan("4"), Money()}));
    EXPECT_EQ(count("select count(*) from xf where luishuihao=:n and chanpinbianhao=:p and "
                    "xiaoshoushuliang=-4 and kehubianhao=:k",
                    {{"n", form.number()}, {"p", Pen}, {"k", School}}),
              1);
    EXPECT_EQ(count("select count(*) from khjiaofei_m where pingzhenghao=:n and shijijine=-6",
                    {{"n", form.number()}}),
              1);
    EXPECT_EQ(placeholders(), 0);
}

TEST_F(ReturnUiTest, CancelReleasesTheNumberAndAMissingStaffPointsAtItsFinder) {
    session.CurrentUserName = "系统管理员";
    testsupport::ModalAnswers answers;
    Tkh_tuihuo_frm form(env());
    form.show();
    EXPECT_TRUE(child<QLineEdit>(&form, "staffName")->text().isEmpty());
    answers.thenPress();
    child<QPushButton>(&form, "ok")->click();
    EXPECT_EQ(answers.boxes, QStringList{"提示|经办职员不能为空！"});
    EXPECT_EQ(form.focusWidget(), child<QWidget>(&form, "findStaff"));
    EXPECT_EQ(placeholders(), 1);
    child<QPushButton>(&form, "cancel")->click();
    EXPECT_EQ(placeholders(), 0);
    EXPECT_EQ(rowsOf(form.number()), 0);
}

TEST_F(ReturnUiTest, List_ShowsPrintsEntersAndDeletesWithTheCreditUndone) {
    const auto saveReturn = [&](const QString& customer, const char* qty) {
        const QString number = sales::ReserveCustomerReturnNumber(db);
        const auto r = sales::SaveCustomerReturn(db, {number, QDate::currentDate(), customer,
                                                      customer == School ? "明德中学" : "普通客户",
                                                      "ZY000001", "王强", Notebook, "2.50", qty});
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return number;
    };
    const QString first = saveReturn(School, "2");
    saveReturn(session.DefaultCustomerCode, "1");
    session.CompanyName = "翰墨文具店";

    testsupport::ModalAnswers answers;
    Tkh_tuihuo_m_frm list(env());
    list.show();
    EXPECT_EQ(list.windowTitle(), "客户退货列表");
    EXPECT_EQ(list.grid()->shownRowCount(), 2);
    // Quantity and amount without sign, in red, on the sky blue of every row.
    const QAbstractItemModel* model = list.grid()->view()->model();
    const int amount = list.grid()->model()->columnOf(u"退货金额");
    const int name = list.grid()->model()->columnOf(u"客户名称");
    QStringList amounts;
    for (int r = 0; r < 2; ++r) {
        amounts << model->index(r, amount).data().toString();
        EXPECT_EQ(model->index(r, amount).data(Qt::ForegroundRole).value<QBrush>().color(),
                  QColor(Qt::red));
        EXPECT_EQ(model->index(r, name).data(Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(166, 202, 240));
    }
    amounts.sort();
    EXPECT_EQ(amounts, (QStringList{"￥2.50", "￥5.00"}));

    // The tree narrows to one customer.
    QTreeWidget* tree = list.customerTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "有消费记录的客户");
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        if (tree->topLevelItem(0)->child(i)->text(0) == "明德中学")
            tree->setCurrentItem(tree->topLevelItem(0)->child(i));
    ASSERT_EQ(list.grid()->shownRowCount(), 1);
    EXPECT_EQ(list.grid()->rows().text(0, u"流水号"), first);

    // One return printed.
    list.grid()->setCurrentRow(0);
    reports::RReport one;
    list.fillReturnReport(one);
    const QString printed = pdfText(one, pathIn("return.pdf"));
    for (const QString& expected :
         {QString("翰墨文具店"), first, QString("明德中学"), QString("A5软抄本40页")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n"
                                                << printed.toStdString();

    // "客户退货" from the list: the new return shows with its customer's others.
    answers.then([&](QWidget* w) {
        auto* entry = qobject_cast<Tkh_tuihuo_frm*>(w);
        ASSERT_NE(entry, nullptr);
        answers.then([](QWidget* l) { pick(l, "客户名称", "明德中学"); });
        child<QPushButton>(entry, "findCustomer")->click();
        entry->findChild<QLineEdit*>("barcode")->setText(PenBarcode);
        entry->lookUpBarcode();
        entry->findChild<QLineEdit*>("price")->setText("1.50");
        entry->findChild<QLineEdit*>("quantity")->setText("2");
        answers.thenPress();  // "退货完成！"
        child<QPushButton>(entry, "ok")->click();
    });
    list.newReturnAction()->trigger();
    EXPECT_EQ(list.grid()->shownRowCount(), 2);
    EXPECT_EQ(list.filter().customerCode, School);

    // Deleting the first return takes its 5.00 off the balance (8.00 now) and its goods out.
    const int row = list.grid()->rows().locate(list.grid()->rows().columnIndex(u"流水号"), first);
    ASSERT_GE(row, 0);
    list.grid()->setCurrentRow(row);
    answers.thenPress(QMessageBox::Ok);  // the question
    answers.thenPress(QMessageBox::Ok);  // "删除成功！"
    list.deleteAction()->trigger();
    EXPECT_TRUE(answers.boxes.contains("提示|删除成功！"))
        << answers.boxes.join("\n").toStdString();
    EXPECT_EQ(rowsOf(first), 0);
    EXPECT_EQ(stock(Notebook), 51);
    EXPECT_EQ(account(), (Account{yuan("3"), Money()}));
    EXPECT_EQ(list.grid()->shownRowCount(), 2);  // back to every customer's returns
}
