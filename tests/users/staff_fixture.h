// Test fixture for the users tests: a fresh shop database with helpers to add staff.
#pragma once

#include <QString>

#include "support/test_db.h"

namespace testsupport {

class StaffTest : public testsupport::DbTest {
  protected:
    // Adds a zyinfo row and returns its ID.
    qint64 addStaff(const QString& code, const QString& name) {
        db.exec("insert into zyinfo (编号, 姓名) values (:code, :name)",
                {{"code", code}, {"name", name}});
        return db.lastInsertRowId();
    }
    // A users row as an older file kept it: the password in plain text.
    void addPlainLogin(const QString& code, const QString& category, const QString& pw) {
        db.exec("insert into users (bianhao,mingc,leibie,pw) values (:b,'',:l,:pw)",
                {{"b", code}, {"l", category}, {"pw", pw}});
    }
    QString storedPassword(const QString& code) {
        return db.scalar("select pw from users where bianhao=:b", {{"b", code}}).toString();
    }
};

}  // namespace testsupport
