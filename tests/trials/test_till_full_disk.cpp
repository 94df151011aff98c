// The till on a full disk, as the cashier sees it: the checkout says the disk is full, the lines
// stay on the screen, and the same sale checks out once there is space again.
#include <QPushButton>

#include "fault_vfs.h"
#include "pos_ui/till_screen_fixture.h"

namespace {

// The till screen on a database whose writes go through the fault VFS, synced as the program
// syncs them.
class TillFullDiskTest : public postest::TillScreenTest {
  protected:
    void SetUp() override {
        trials::InstallFaultVfs();
        TillScreenTest::SetUp();
        db.execNative("PRAGMA synchronous=FULL");
        db.useDurableJournal();
    }
    void TearDown() override {
        trials::SetDiskFull(false);
        till.reset();
        TillScreenTest::TearDown();
    }
    // "A" opens the checkout; Enter takes the amount tendered, Enter on "确定" confirms. A
    // checkout still open after that (the save failed) is closed with Esc.
    void checkOut() {
        answers.then([](QWidget* w) {
            auto* tendered = w->findChild<QLineEdit*>("tendered");
            ASSERT_NE(tendered, nullptr);
            QTest::keyClick(tendered, Qt::Key_Return);
            QWidget* ok = w->focusWidget();
            ASSERT_TRUE(qobject_cast<QPushButton*>(ok));
            QTest::keyClick(ok, Qt::Key_Return);
            if (w->isVisible()) QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
        });
        type("a");
    }
};

TEST_F(TillFullDiskTest, AFailedSaveSaysTheDiskIsFullAndKeepsTheLinesForTheNextTry) {
    scan("6901234567890");
    scan("6901234567892");
    const QString shownNo = till->findChild<QLineEdit*>("docNo")->text();

    trials::SetDiskFull(true);
    checkOut();
    EXPECT_EQ(answers.pending(), 0);
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].contains(QStringLiteral("磁盘已满")))
        << answers.boxes[0].toStdString();
    EXPECT_EQ(till->till().lines().count(), 2);
    EXPECT_EQ(xfRows(), 0);
    EXPECT_EQ(stockOf("CP000001"), 100);
    EXPECT_TRUE(readFile(pathIn("printer.bin")).isEmpty()) << "no receipt for a sale not saved";

    trials::SetDiskFull(false);
    checkOut();
    EXPECT_EQ(xfRows(), 2);
    EXPECT_EQ(db.scalar("select max(luishuihao) from xf").toString(), shownNo);
    EXPECT_EQ(stockOf("CP000001"), 99);
    EXPECT_TRUE(till->till().lines().isEmpty());
}

}  // namespace
