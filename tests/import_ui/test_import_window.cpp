// The import window: a run with its progress and report, the question before replacing, the
// refusal to replace the open database; and pictures of them when INKSTONE_SHOT_DIR is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app_ui/modal_answers.h"
#include "data/database.h"
#include "import/ui/import_report_window.h"
#include "import/ui/import_window.h"

namespace {

// INKSTONE_TEST_DATA is given at compile time as the folder of test files.
QString fixture(const char* name) {
    return QStringLiteral(INKSTONE_TEST_DATA "/mdb/") + QString::fromUtf8(name);
}

// Does nothing unless INKSTONE_SHOT_DIR is set. grab paints the widget offscreen, so no display is
// needed.
void saveShot(QWidget* w, const QString& name) {
    const QString shots = qEnvironmentVariable("INKSTONE_SHOT_DIR");
    if (shots.isEmpty()) return;
    QDir().mkpath(shots);
    EXPECT_TRUE(w->grab().save(QDir(shots).filePath(name))) << name.toStdString();
}

// Presses a button of the report window once it shows.
void answerReport(const char* button, QString* reportText) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* w =
            qobject_cast<importing::ui::ImportReportWindow*>(QApplication::activeModalWidget());
        if (!w) return;
        timer->stop();
        timer->deleteLater();
        *reportText = w->findChild<QPlainTextEdit*>("report")->toPlainText();
        QTest::qWait(50);
        saveShot(w, "import_report.png");
        w->findChild<QPushButton*>(button)->click();
    });
    timer->start();
}

// The window gets the shop's data folder and the path of the database in use. Setting the source
// fills the target from the source file's name.
TEST(ImportWindow, RunsWithProgressAndOffersTheNewDatabase) {
    QTemporaryDir dir;
    importing::ui::TfrmImportMdb window(dir.filePath("data"), dir.filePath("data/data.db"));
    window.show();
    window.findChild<QLineEdit*>("source")->setText(fixture("shop_current.mdb"));
    // The new database is named after the old file, in the shop's data folder.
    EXPECT_EQ(window.findChild<QLineEdit*>("target")->text(), dir.filePath("data/shop_current.db"));
    int updates = 0;
    bool shot = false;
    // Counts updates and, once the run is half done, checks that the "progress" dialog exists with
    // a value above zero and takes one picture of it.
    window.setProgressObserver([&](qint64 done, qint64 total) {
        ++updates;
        if (shot || done < total / 2) return;
        shot = true;
        auto* progress = window.findChild<QProgressDialog*>("progress");
        ASSERT_NE(progress, nullptr);
        EXPECT_GT(progress->value(), 0);
        saveShot(progress, "import_progress.png");
    });
    QString reportText;
    // Must be armed before the click, because the checks below rely on the click returning only
    // after both the run and the report are over.
    answerReport("switch", &reportText);
    window.findChild<QPushButton*>("start")->click();
    EXPECT_GT(updates, 1);
    EXPECT_TRUE(window.switchRequested());
    EXPECT_EQ(window.importedDatabase(), dir.filePath("data/shop_current.db"));
    EXPECT_TRUE(reportText.contains("KH12")) << reportText.toStdString();
    data::Database db;
    db.open(window.importedDatabase());
    EXPECT_EQ(db.scalar("select count(*) from xf").toInt(), 4070);
}

TEST(ImportWindow, AsksBeforeReplacingAndLeavesTheFileWhenTold) {
    QTemporaryDir dir;
    const QString target = dir.filePath("old.db");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // The second argument is the database in use. Here it is empty, so no existing file is
    // protected on that ground.
    importing::ui::TfrmImportMdb window(dir.path(), QString());
    window.findChild<QLineEdit*>("source")->setText(fixture("shop_old.mdb"));
    window.findChild<QLineEdit*>("target")->setText(target);
    testsupport::ModalAnswers answers;
    // The queued Cancel answers the question asked before the existing target is replaced. Its
    // text must start with the expected prefix, and the file must still read "keep me".
    answers.thenPress(QMessageBox::Cancel);
    window.start();
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].startsWith(QString::fromUtf8("询问：")))
        << answers.boxes[0].toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
    EXPECT_TRUE(window.importedDatabase().isEmpty());
}

// The target is the very file passed as the database in use, so one box must refuse the run and
// the empty file must stay at size 0.
TEST(ImportWindow, NeverReplacesTheDatabaseInUse) {
    QTemporaryDir dir;
    const QString open = dir.filePath("data.db");
    QFile(open).open(QIODevice::WriteOnly);
    importing::ui::TfrmImportMdb window(dir.path(), open);
    window.findChild<QLineEdit*>("source")->setText(fixture("shop_old.mdb"));
    window.findChild<QLineEdit*>("target")->setText(open);
    testsupport::ModalAnswers answers;
    window.start();
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].contains(QString::fromUtf8("正在使用的数据库")));
    EXPECT_EQ(QFileInfo(open).size(), 0);
}

// A truncated source must show one failure box and leave no file at all, not even a partial
// database.
TEST(ImportWindow, ABadFileShowsWhyAndWritesNothing) {
    QTemporaryDir dir;
    importing::ui::TfrmImportMdb window(dir.path(), QString());
    window.findChild<QLineEdit*>("source")->setText(fixture("truncated.mdb"));
    testsupport::ModalAnswers answers;
    window.start();
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].contains(QString::fromUtf8("导入旧数据库失败")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace

namespace {

// The first progress update presses the only push button of the progress dialog. Boxes are
// recorded as "title|text", and nothing may be written.
TEST(ImportWindow, CancelDuringTheRunWritesNothing) {
    QTemporaryDir dir;
    importing::ui::TfrmImportMdb window(dir.path(), QString());
    window.findChild<QLineEdit*>("source")->setText(fixture("shop_current.mdb"));
    bool pressed = false;
    window.setProgressObserver([&](qint64, qint64) {
        if (pressed) return;
        pressed = true;
        window.findChild<QProgressDialog*>("progress")->findChild<QPushButton*>()->click();
    });
    testsupport::ModalAnswers answers;
    window.start();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(answers.boxes, QStringList{QString::fromUtf8("提示|导入已取消, 没有写入数据库。")});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(window.importedDatabase().isEmpty());
}

}  // namespace
