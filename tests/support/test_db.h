// Test support: a fresh database file with the full schema and start-up rows, per test.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/database.h"

namespace testsupport {

// Fixture base: `db` is open on a new file in `dir` with the schema of a new shop.
class DbTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Path of a file inside the test's temporary folder.
    QString pathIn(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    data::Database db;
};

}  // namespace testsupport
