// The whole path through the customer, staff and supplier lists, one table row per family:
// add through the new dialog, search, edit, delete with its question and refusals.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "basedata/customers.h"
#include "basedata/suppliers.h"
#include "basedata/ui/customer_screens.h"
#include "basedata/ui/supplier_screens.h"
#include "contacts_fixture.h"
#include "data/pinyin/pinyin.h"
#include "data/sql_text.h"
#include "reports/engine/report_faces.h"
#include "reports/engine/report_preview.h"
#include "reports/engine/shipped_templates.h"
#include "users/staff.h"
#include "users/ui/staff_screens.h"

using namespace contactstest;
using testsupport::answerNextMessage;

namespace {

// What differs between the three record lists: how to open the list and add a record, column
// names, the first code, message texts, the sales column that blocks deletion, and the print
// report.
struct Family {
    const char* label;
    std::function<std::unique_ptr<RecordListWindow>(data::Database&, const app::Session&,
                                                    const QString& home)>
        open;
    // Adds a record through the logic, as another screen would have.
    std::function<QString(data::Database&, const QString& name)> add;
    QString nameColumn;
    QString pinyinColumn;
    QString firstCode;
    QString missingNameText;
    QString duplicateText;  // empty: the new dialog lets a name repeat
    QString saleColumn;     // the xf column that keeps a record from deletion
    QString hasSalesText;
    QString deleteCaption;
    // "打印": the report's name and the objects given the company and the date; none for a
    // list without printing.
    QString reportName;
    QString companyObject;
    QString dateObject;
};

// Lets gtest print a family by its label when a test fails.
std::ostream& operator<<(std::ostream& out, const Family& f) {
    return out << f.label;
}

const Family families[] = {
    {"customers",
     [](data::Database& db, const app::Session& s, const QString& home) {
         return std::make_unique<basedata::ui::Tkehu_frm>(db, s, home);
     },
     [](data::Database& db, const QString& name) {
         basedata::CustomerInput in = basedata::NewCustomerInput(db);
         in.name = name;
         in.pinyin = data::PinyinCode(name);
         return basedata::AddCustomer(db, in).code;
     },
     "客户名称", "客户名称拼音间码",
     "KH000002",  // the walk-in customer, made first, takes KH000001
     "客户名称不能为空", "此客户已经输入，请检查！", "kehubianhao",
     "此客户已经发生消费，不能删除！", "询问：要删除此客户吗？", "客户资料", "Memo4", "Memo9"},
    {"staff",
     [](data::Database& db, const app::Session& s, const QString& home) {
         return std::make_unique<users::ui::Tzhiyuan_frm>(db, s, home);
     },
     [](data::Database& db, const QString& name) {
         users::StaffInput in = users::NewStaffInput(db);
         in.name = name;
         in.pinyin = data::PinyinCode(name);
         return users::AddStaff(db, in).code;
     },
     "姓名", "姓名拼音间码", "ZY000001", "职员姓名不能为空", "此职员已经输入，请检查！",
     "zhiyuanbianhao", "此职员已经经办过客户的消费业务，不能删除！", "询问：要删除此职员吗？",
     "职员资料", "Memo16", "Memo17"},
    {"suppliers",
     [](data::Database& db, const app::Session&, const QString&) {
         // The supplier list is built from the database alone, without the session or home.
         return std::make_unique<basedata::ui::Tghs_frm>(db);
     },
     [](data::Database& db, const QString& name) {
         basedata::SupplierInput in = basedata::NewSupplierInput(db);
         in.name = name;
         in.pinyin = data::PinyinCode(name);
         return basedata::AddSupplier(db, in).code;
     },
     "供货商名称", "名称拼音间码", "GHS000001", "供货商名称不能为空", "", "ghsbianhao",
     "此供货商已经发生消费，不能删除！", "询问：要删除此供货商吗？", "", "", ""},
};

class RecordListPath : public ContactsTest, public ::testing::WithParamInterface<Family> {
  protected:
    // Opens this family's list over the fixture database and shows it, as the tests drive it like
    // a visible window.
    std::unique_ptr<RecordListWindow> openList() {
        auto list = GetParam().open(db, session, dir.path());
        list->show();
        return list;
    }
    app::Session session;
};

// The next message box's text and title, answered with `button`.
void answerNextQuestion(QString* title, QString* text, QMessageBox::StandardButton button) {
    // Records the box's title and text before clicking, because the box is gone once the button is
    // clicked.
    testsupport::answerNext<QMessageBox>([=](QMessageBox* box) {
        *title = box->windowTitle();
        *text = box->text();
        box->button(button)->click();
    });
}

}  // namespace

TEST_P(RecordListPath, NewDialogRefusesAnEmptyNameFillsPinyinAndListsTheRecord) {
    const Family& f = GetParam();
    auto list = openList();
    QString empty, added, code;
    bool codeReadOnly = false, nameFocused = false, enterMoved = false;
    answerNextForm([&](RecordForm* form) {
        // Read before anything is typed, so this is the code the dialog filled in for a new
        // record.
        code = form->text("编号");
        codeReadOnly = qobject_cast<QLineEdit*>(form->field("编号"))->isReadOnly();
        // Saving with no name shows the missing-name message and moves focus to the name field.
        saveForm(form, &empty);
        nameFocused = form->focusWidget() == form->field(f.nameColumn);
        testsupport::typeText(form->field(f.nameColumn), "王文具");
        // Pinyin initials follow each keystroke: 王文具 gives "wwj", and adding 店 gives "wwjd".
        EXPECT_EQ(form->text(f.pinyinColumn), "wwj");
        testsupport::typeText(form->field(f.nameColumn), "店");
        EXPECT_EQ(form->text(f.pinyinColumn), "wwjd");
        // Enter in the name field moves focus to the pinyin field.
        QTest::keyClick(form->field(f.nameColumn), Qt::Key_Return);
        enterMoved = form->focusWidget() == form->field(f.pinyinColumn);
        saveForm(form, &added);
    });
    clickTool(*list, "  新增  ");

    EXPECT_EQ(code, f.firstCode);
    EXPECT_TRUE(codeReadOnly);
    EXPECT_EQ(empty, f.missingNameText);
    EXPECT_TRUE(nameFocused);
    EXPECT_TRUE(enterMoved);
    EXPECT_EQ(added, "新增成功！");
    EXPECT_EQ(shownColumn(*list, f.nameColumn), QStringList{"王文具店"});
    EXPECT_EQ(currentValue(*list, "编号"), code);
    EXPECT_EQ(currentValue(*list, f.pinyinColumn), "wwjd");
}

TEST_P(RecordListPath, NewDialogWithATakenName) {
    const Family& f = GetParam();
    f.add(db, "王文具");
    auto list = openList();
    QString shown;
    bool stayedOpen = false;
    answerNextForm([&](RecordForm* form) {
        // The name with surrounding spaces still counts as taken, so names are compared after
        // trimming.
        form->setText(f.nameColumn, " 王文具 ");
        saveForm(form, &shown);
        stayedOpen = form->isVisible();
        // The form stays open only when the name was refused. Cancelling then asks whether to
        // discard, answered Yes.
        if (stayedOpen) {
            answerNextMessage(nullptr, QMessageBox::Yes);  // "放弃修改？"
            form->cancelButton()->click();
        }
    });
    clickTool(*list, "  新增  ");

    // Suppliers allow the repeat, so both rows are listed. The other families keep just one row.
    if (f.duplicateText.isEmpty()) {
        EXPECT_EQ(shown, "新增成功！");
        EXPECT_EQ(shownColumn(*list, f.nameColumn), (QStringList{"王文具", "王文具"}));
    } else {
        EXPECT_EQ(shown, f.duplicateText);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(shownColumn(*list, f.nameColumn), QStringList{"王文具"});
    }
}

TEST_P(RecordListPath, SearchOnEnterNarrowsTheRowsAndAMissShowsThemAll) {
    const Family& f = GetParam();
    f.add(db, "王文具");
    f.add(db, "李墨");
    auto list = openList();
    EXPECT_EQ(list->statusText(), "提示：按回车键执行全文检索。");

    // A search matches the name ("李") or the pinyin initials ("wwj"). A search that matches
    // nothing shows every row again instead of none.
    search(*list, "李");
    EXPECT_EQ(shownColumn(*list, f.nameColumn), QStringList{"李墨"});
    search(*list, "wwj");
    EXPECT_EQ(shownColumn(*list, f.nameColumn), QStringList{"王文具"});
    search(*list, "没有这个");
    EXPECT_EQ(shownColumn(*list, f.nameColumn), (QStringList{"王文具", "李墨"}));
}

TEST_P(RecordListPath, DoubleClickEditsTheRowAndTheCodeStays) {
    const Family& f = GetParam();
    f.add(db, "王文具");
    const QString code = f.add(db, "李墨");
    auto list = openList();
    QString shown;
    bool codeReadOnly = false;
    answerNextForm([&](RecordForm* form) {
        EXPECT_EQ(form->text("编号"), code);
        EXPECT_EQ(form->text(f.nameColumn), "李墨");
        codeReadOnly = qobject_cast<QLineEdit*>(form->field("编号"))->isReadOnly();
        // Every family's form has a 联系电话 field, so one edit covers all three.
        form->setText("联系电话", "0571-8888");
        saveForm(form, &shown);
    });
    doubleClickRow(*list, f.nameColumn, "李墨");

    EXPECT_TRUE(codeReadOnly);
    EXPECT_EQ(shown, "修改成功！");
    EXPECT_EQ(currentValue(*list, "编号"), code);
    EXPECT_EQ(currentValue(*list, f.nameColumn), "李墨");
    EXPECT_EQ(currentValue(*list, "联系电话"), "0571-8888");
}

TEST_P(RecordListPath, EditSavesWhatWasTypedAndCancelWritesNothing) {
    const Family& f = GetParam();
    f.add(db, "王文具");
    auto list = openList();
    // Something typed: "放弃" and Esc ask first; "否" keeps the form and what was typed.
    QString asked;
    bool keptOpen = false;
    answerNextForm([&](RecordForm* form) {
        form->setText(f.nameColumn, "王文具二");
        // No keeps the form open with what was typed, then the Cancel button with Yes discards it.
        answerNextMessage(&asked, QMessageBox::No);
        QTest::keyClick(form, Qt::Key_Escape);
        keptOpen = form->isVisible() && form->text(f.nameColumn) == "王文具二";
        answerNextMessage(&asked, QMessageBox::Yes);
        form->cancelButton()->click();
    });
    clickTool(*list, "  修改  ");
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(asked, "放弃修改？");
    EXPECT_EQ(shownColumn(*list, f.nameColumn), QStringList{"王文具"});
    // Nothing typed: "放弃" closes without a question.
    asked.clear();
    answerNextForm([&](RecordForm* form) { form->cancelButton()->click(); });
    clickTool(*list, "  修改  ");
    EXPECT_TRUE(asked.isEmpty());

    QString shown;
    answerNextForm([&](RecordForm* form) {
        // Clearing the name and saving is refused. Typing a new name then saves, and the pinyin is
        // recomputed to "zy".
        form->setText(f.nameColumn, "");
        saveForm(form, &shown);
        EXPECT_EQ(shown, f.missingNameText);
        testsupport::typeText(form->field(f.nameColumn), "赵砚");
        saveForm(form, &shown);
    });
    clickTool(*list, "  修改  ");
    EXPECT_EQ(shown, "修改成功！");
    EXPECT_EQ(shownColumn(*list, f.nameColumn), QStringList{"赵砚"});
    EXPECT_EQ(currentValue(*list, f.pinyinColumn), "zy");
}

TEST_P(RecordListPath, DeleteAsksFirstAndRefusesARecordWithSales) {
    const Family& f = GetParam();
    auto list = openList();
    QString shown;
    // Deleting from an empty list only shows a message.
    answerNextMessage(&shown);
    clickTool(*list, "  删除  ");
    EXPECT_EQ(shown, "没有记录可供删除！");

    const QString kept = f.add(db, "王文具");
    const QString sold = f.add(db, "李墨");
    addSaleNaming(f.saleColumn, sold);
    // The sale was added after the list opened, so the list must reload.
    list->reload();

    list->grid()->setCurrentRow(shownColumn(*list, "编号").indexOf(sold));
    answerNextMessage(&shown);
    clickTool(*list, "  删除  ");
    EXPECT_EQ(shown, f.hasSalesText);

    list->grid()->setCurrentRow(shownColumn(*list, "编号").indexOf(kept));
    QString title, question;
    // Cancel at the question deletes nothing. The question's text is the code and the name on two
    // lines.
    answerNextQuestion(&title, &question, QMessageBox::Cancel);
    clickTool(*list, "  删除  ");
    EXPECT_EQ(title, f.deleteCaption);
    EXPECT_EQ(question, kept + "\n王文具");
    EXPECT_EQ(shownColumn(*list, f.nameColumn), (QStringList{"王文具", "李墨"}));

    list->grid()->setCurrentRow(shownColumn(*list, "编号").indexOf(kept));
    // Ok at the question deletes the row and shows the success message.
    answerNextQuestion(&title, &question, QMessageBox::Ok);
    answerNextMessage(&shown);
    clickTool(*list, "  删除  ");
    EXPECT_EQ(shown, "删除成功！");
    EXPECT_EQ(shownColumn(*list, f.nameColumn), QStringList{"李墨"});
}

TEST_P(RecordListPath, PrintPreviewsTheListTemplateWithTheRowsShown) {
    const Family& f = GetParam();
    // The shipped report templates are written under the test directory before the list looks for
    // them.
    ASSERT_TRUE(reports::installTemplates(dir.filePath("rm")));
    f.add(db, "王文具");
    f.add(db, "李墨");
    session.CompanyName = "砚台文具店";
    auto list = openList();
    if (f.reportName.isEmpty()) {
        EXPECT_EQ(list->toolAction("打印"), nullptr);
        return;
    }
    // The search leaves one row shown, and the report's data must hold only that row.
    search(*list, "李");

    reports::RReport report;
    list->fillReport(report);
    EXPECT_TRUE(report.report().isLoaded()) << report.errorText().toStdString();
    EXPECT_EQ(report.report().name(), f.reportName);
    EXPECT_EQ(report.FindObject(f.companyObject)->text, "砚台文具店");
    EXPECT_EQ(report.FindObject(f.dateObject)->text, "打印日期：" + data::TodayCN());
    ASSERT_NE(report.report().data(), nullptr);
    ASSERT_EQ(report.report().data()->rowCount(), 1);
    EXPECT_EQ(report.report().data()->text(0, f.nameColumn), "李墨");

    bool previewed = false;
    // The preview is rejected as soon as it opens, so clicking "打印" returns.
    testsupport::answerNext<reports::ReportPreviewDialog>(
        [&](reports::ReportPreviewDialog* preview) {
            previewed = true;
            preview->reject();
        });
    clickTool(*list, "打印");
    EXPECT_TRUE(previewed);
}

// Each test's name ends in the family label, such as "customers".
INSTANTIATE_TEST_SUITE_P(Families, RecordListPath, ::testing::ValuesIn(families),
                         [](const auto& info) { return std::string(info.param.label); });
