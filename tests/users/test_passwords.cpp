// Password hashes: round trip, exact comparison and the hashing of older plain texts.
#include <gtest/gtest.h>

#include "staff_fixture.h"
#include "users/passwords.h"

using testsupport::StaffTest;

TEST(Passwords, HashVerifiesOnlyTheExactPassword) {
    const QString hash = users::HashPassword("Brush笔2024");
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_TRUE(users::VerifyPassword(hash, "Brush笔2024"));
    EXPECT_FALSE(users::VerifyPassword(hash, "brush笔2024"));  // letter case counts
    EXPECT_FALSE(users::VerifyPassword(hash, "Brush笔2024 "));
    EXPECT_FALSE(users::VerifyPassword(hash, ""));
    // Each hash has its own salt.
    EXPECT_NE(users::HashPassword("Brush笔2024"), hash);
}

TEST(Passwords, EmptyPasswordIsHashedAndChecked) {
    const QString hash = users::HashPassword("");
    EXPECT_TRUE(users::IsPasswordHash(hash));
    EXPECT_TRUE(users::VerifyPassword(hash, ""));
    EXPECT_FALSE(users::VerifyPassword(hash, "x"));
}

TEST(Passwords, PlainStoredValueNeverMatches) {
    EXPECT_FALSE(users::VerifyPassword("secret", "secret"));
    EXPECT_FALSE(users::VerifyPassword("", ""));
}

TEST_F(StaffTest, PlainTextPasswordsAreHashedOnceAndKeepTheirMeaning) {
    addPlainLogin("ZY000001", "普通职员", "Ink");
    addPlainLogin("ZY000002", "管理人员", "");
    db.exec("insert into users (bianhao,mingc,leibie,pw) values ('000001','系统管理员','',NULL)");

    EXPECT_EQ(users::HashPlainTextPasswords(db), 3);
    const QString first = storedPassword("ZY000001");
    EXPECT_TRUE(users::VerifyPassword(first, "Ink"));
    EXPECT_FALSE(users::VerifyPassword(first, "ink"));
    EXPECT_TRUE(users::VerifyPassword(storedPassword("ZY000002"), ""));
    EXPECT_TRUE(users::VerifyPassword(storedPassword("000001"), ""));  // null read as empty

    // A second run leaves the hashes alone.
    EXPECT_EQ(users::HashPlainTextPasswords(db), 0);
    EXPECT_EQ(storedPassword("ZY000001"), first);
}
