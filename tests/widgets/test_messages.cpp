// A screen step that meets a database error shows it and carries on.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>

#include "data/sql_error.h"
#include "support/screen_driver.h"
#include "widgets/messages.h"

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
