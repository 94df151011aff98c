// Test support: screenshot tests write pictures of screens for a person to look at. They run
// only when INKSTONE_SHOT_DIR names a folder to write into, and skip otherwise.
#pragma once

#include <QDir>
#include <QTest>
#include <QWidget>

#include "support/test_db.h"

namespace testsupport {

class ScreenshotTest : public DbTest {
  protected:
    void SetUp() override {
        shots_ = qEnvironmentVariable("INKSTONE_SHOT_DIR");
        if (shots_.isEmpty()) GTEST_SKIP() << "INKSTONE_SHOT_DIR not set";
        QDir().mkpath(shots_);
        DbTest::SetUp();
    }

    // Shows the widget at `size` and writes its picture as shots/<name>.
    void save(QWidget* w, const QString& name, QSize size) {
        w->resize(size);
        w->show();
        QTest::qWait(50);
        EXPECT_TRUE(w->grab().save(QDir(shots_).filePath(name))) << name.toStdString();
    }

    // A list screen's size on a 1280×1024 screen (90 % × 85 %).
    static constexpr QSize ListSize1280{1152, 870};

    QString shots_;
};

}  // namespace testsupport
