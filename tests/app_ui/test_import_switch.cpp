// "导入旧数据库…" in the 文件 menu: an old Access file imported, then worked on at once.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "import/ui/import_report_window.h"
#include "import/ui/import_window.h"
#include "modal_answers.h"
#include "shell_fixture.h"

namespace {

class ImportSwitchTest : public testsupport::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        db.exec("insert into userunit (userunitname) values ('本店')");
    }
};

TEST_F(ImportSwitchTest, ImportedDatabaseIsOpenedWhenTheUserSwitches) {
    auto& w = makeWindow();
    logInAsAdministrator();
    testsupport::ModalAnswers answers;
    answers.then([](QWidget* dialog) {
        auto* window = qobject_cast<importing::ui::TfrmImportMdb*>(dialog);
        ASSERT_NE(window, nullptr)
            << dialog->metaObject()->className() << " " << dialog->windowTitle().toStdString();
        window->sourceField()->setText(QStringLiteral(INKSTONE_TEST_DATA "/mdb/shop_old.mdb"));
        // The report window comes after the progress: its "切换到新数据库" is pressed.
        auto* poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, [poll] {
            auto* report =
                qobject_cast<importing::ui::ImportReportWindow*>(QApplication::activeModalWidget());
            if (!report) return;
            poll->stop();
            report->findChild<QPushButton*>("switch")->click();
        });
        poll->start(20);
        window->findChild<QPushButton*>("start")->click();
    });
    w.findChild<QAction*>("wenj_drjsjk")->trigger();
    const QString imported =
        QFileInfo(data::shopDatabasePath(home)).absolutePath() + "/shop_old.db";
    EXPECT_EQ(db.path(), imported);
    EXPECT_EQ(logins.size(), 1);  // the login is asked again, on the new database
    EXPECT_TRUE(answers.boxes.contains("提示|\"" + imported + "\"连接成功"))
        << answers.boxes.join('\n').toStdString();
    // Opening it cancels the one document the old program left unsettled (its holding row and
    // two lines), as for any interrupted run; the import's report named it.
    EXPECT_EQ(db.scalar("select count(*) from xf").toInt(), 2900 - 3);
    EXPECT_EQ(db.scalar("select count(*) from xf where luishuihao = 'SF231114000001'").toInt(), 0);
    // The shop's own database is still there, untouched by the import.
    EXPECT_TRUE(QFileInfo::exists(data::shopDatabasePath(home)));
}

}  // namespace
