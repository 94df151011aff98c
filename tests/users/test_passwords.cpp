// Password hashes: any letter case logs in, the hash stays Argon2id, older forms are converted.
#include <gtest/gtest.h>
#include <sodium.h>

#include "staff_fixture.h"
#include "users/login.h"
#include "users/passwords.h"

using testsupport::StaffTest;
using users::LoginStatus;

namespace {

// A hash of the exact text, as stored before letter case stopped counting.
QString exactTextHash(const QString& password) {
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    EXPECT_EQ(
        crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE),
        0);
    return QString::fromLatin1(out);
}

// One stored password and what is typed at the login.
struct Typed {
    const char* name;
    const char* stored;  // plain text as an older file holds it
    const char* typed;
    bool logsIn;
};

std::ostream& operator<<(std::ostream& os, const Typed& t) {
    return os << t.name;
}

class PasswordLogin : public StaffTest {
  protected:
    LoginStatus login(const QString& name, const QString& pw) {
        return users::LoginAttempts().attempt(db, session, name, pw).status;
    }
    app::Session session;
};

class LoginWithStoredPassword : public PasswordLogin,
                                public ::testing::WithParamInterface<Typed> {};

}  // namespace

TEST(Passwords, HashIsArgon2idOfTheFoldedTextAndAnyCaseMatches) {
    const QString hash = users::HashPassword("Brush笔2024");
    EXPECT_TRUE(hash.startsWith("fold:$argon2id$"));
    EXPECT_TRUE(users::IsPasswordHash(hash));
    EXPECT_FALSE(users::NeedsConversion(hash));
    EXPECT_TRUE(users::VerifyPassword(hash, "Brush笔2024"));
    EXPECT_TRUE(users::VerifyPassword(hash, "bRUSH笔2024"));
    EXPECT_FALSE(users::VerifyPassword(hash, "Brush笔2025"));
    EXPECT_FALSE(users::VerifyPassword(hash, "Brush2024"));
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

// A hash is told from plain text by parsing the whole string, not by how it starts.
TEST(Passwords, OnlyAWellFormedHashCountsAsOne) {
    const QString real = exactTextHash("Ink");
    EXPECT_TRUE(users::IsPasswordHash(real));
    EXPECT_TRUE(users::NeedsConversion(real));  // older exact-text form
    for (const QString& plain : {QStringLiteral("$argon2id$"), QStringLiteral("$argon2id$secret"),
                                 QStringLiteral("fold:secret"), real.left(real.lastIndexOf('$')),
                                 real + "$x", QString(real).replace(real.size() - 5, 1, '!'),
                                 QStringLiteral("fold:") + real.left(20)}) {
        EXPECT_FALSE(users::IsPasswordHash(plain)) << plain.toStdString();
        EXPECT_TRUE(users::NeedsConversion(plain)) << plain.toStdString();
    }
}

TEST_P(LoginWithStoredPassword, IsHashedAndComparedLikeTheTypedPassword) {
    const Typed& t = GetParam();
    addStaff("ZY000001", "王墨");
    addPlainLogin("ZY000001", "普通职员", QString::fromUtf8(t.stored));
    EXPECT_EQ(users::HashPlainTextPasswords(db), 1);
    EXPECT_TRUE(users::IsPasswordHash(storedPassword("ZY000001")));
    EXPECT_EQ(login("王墨", QString::fromUtf8(t.typed)) == LoginStatus::LoggedIn, t.logsIn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginWithStoredPassword,
    ::testing::Values(Typed{"SameText", "Ink", "Ink", true}, Typed{"OtherCase", "Ink", "iNK", true},
                      Typed{"WrongPassword", "Ink", "Inks", false},
                      Typed{"PaddedPlainText", " padded ", "padded", true},
                      Typed{"PaddedPlainTextOtherCase", " padded ", " PADDED", true},
                      Typed{"PlainTextThatLooksLikeAHash", "$argon2id$v=19$x", "$ARGON2ID$V=19$X",
                            true},
                      Typed{"EmptyPassword", "", "", true},
                      Typed{"EmptyIsNotAnything", "", "x", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaffTest, PlainTextPasswordsAreHashedOnceAndKeepTheirMeaning) {
    addPlainLogin("ZY000001", "普通职员", "Ink");
    addPlainLogin("ZY000002", "管理人员", "");
    db.exec("insert into users (bianhao,mingc,leibie,pw) values ('000001','系统管理员','',NULL)");

    EXPECT_EQ(users::HashPlainTextPasswords(db), 3);
    const QString first = storedPassword("ZY000001");
    EXPECT_TRUE(users::VerifyPassword(first, "Ink"));
    EXPECT_TRUE(users::VerifyPassword(first, "INK"));
    EXPECT_TRUE(users::VerifyPassword(storedPassword("ZY000002"), ""));
    EXPECT_TRUE(users::VerifyPassword(storedPassword("000001"), ""));  // null read as empty

    // A second run leaves the hashes alone.
    EXPECT_EQ(users::HashPlainTextPasswords(db), 0);
    EXPECT_EQ(storedPassword("ZY000001"), first);
}

// A hash of the exact text, written before letter case stopped counting, still needs that text;
// the first login with it converts the stored value, and from then on any case logs in.
TEST_F(PasswordLogin, OlderExactTextHashIsConvertedOnTheNextLogin) {
    addStaff("ZY000001", "王墨");
    addPlainLogin("ZY000001", "普通职员", exactTextHash("Ink"));
    const QString older = storedPassword("ZY000001");

    EXPECT_EQ(login("王墨", "ink"), LoginStatus::Refused);
    EXPECT_EQ(storedPassword("ZY000001"), older);
    EXPECT_EQ(login("王墨", "Ink"), LoginStatus::LoggedIn);
    const QString converted = storedPassword("ZY000001");
    EXPECT_TRUE(converted.startsWith("fold:$argon2id$"));
    EXPECT_FALSE(users::NeedsConversion(converted));

    EXPECT_EQ(login("王墨", "INK"), LoginStatus::LoggedIn);
    EXPECT_EQ(login("王墨", "Ink!"), LoginStatus::Refused);
    EXPECT_EQ(storedPassword("ZY000001"), converted);  // converted once
}
