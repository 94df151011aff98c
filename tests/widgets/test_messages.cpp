// A screen step that meets a database error shows it and carries on.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "data/sql_error.h"
#include "support/screen_driver.h"
#include "widgets/messages.h"

struct ThrownCase {
    const char* what;
    std::function<void()> step;
    const char* shown;
};

class RunShowingErrorsCatches : public ::testing::TestWithParam<ThrownCase> {};

// Whatever a step throws is shown under the operation's name and the screen carries on: an
// exception let out of a slot would end the program.
TEST_P(RunShowingErrorsCatches, AnythingAStepThrowsAndNamesTheOperation) {
    QWidget screen;
    QString shown;
    testsupport::answerNextMessage(&shown);
    EXPECT_FALSE(widgets::RunShowingErrors(&screen, "保存产品资料失败", GetParam().step));
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
    int steps = 0;
    EXPECT_TRUE(widgets::RunShowingErrors(&screen, "保存产品资料失败", [&] { ++steps; }));
    EXPECT_EQ(steps, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Thrown, RunShowingErrorsCatches,
    ::testing::Values(
        ThrownCase{"DatabaseError", [] { throw data::SqlError("database is locked"); },
                   "保存产品资料失败：\ndatabase is locked"},
        ThrownCase{"OtherException", [] { throw std::runtime_error("磁盘空间不足"); },
                   "保存产品资料失败：\n磁盘空间不足"},
        ThrownCase{"NotAnException", [] { throw 42; }, "保存产品资料失败：\n未知错误"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RunShowingErrors, ShowsADatabaseErrorInsteadOfLettingItLeaveTheSlot) {
    QWidget screen;
    QString shown;
    testsupport::answerNextMessage(&shown);
    const bool ran = widgets::RunShowingErrors(
        &screen, [] { throw data::SqlError(QStringLiteral("database is locked")); });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(shown.contains("database is locked")) << shown.toStdString();

    int steps = 0;
    EXPECT_TRUE(widgets::RunShowingErrors(&screen, [&] { ++steps; }));
    EXPECT_EQ(steps, 1);
}
