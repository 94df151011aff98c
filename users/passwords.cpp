// Password hashing with libsodium's Argon2id, and the one-time hashing of plain-text passwords.
#include "users/passwords.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>
#include <vector>

namespace users {

namespace {

void ensureSodium() {
    static const int ready = sodium_init();  // 0 first time, 1 when already set up
    if (ready < 0) throw std::runtime_error("无法初始化密码库 (libsodium)。");
}

}  // namespace

QString HashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("内存不足，无法计算密码散列。");
    }
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored) {
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool VerifyPassword(const QString& stored, const QString& password) {
    if (!IsPasswordHash(stored)) return false;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

int HashPlainTextPasswords(data::Database& db) {
    // users has no key column of its own; the row id tells the rows apart.
    const data::ResultSet rows = db.queryNative(QStringLiteral("SELECT rowid, pw FROM users"));
    std::vector<int> plain;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!IsPasswordHash(rows.text(r, 1))) plain.push_back(r);
    }
    if (plain.empty()) return 0;  // the usual case: nothing to write
    data::Transaction tx(db);
    for (int r : plain) {
        db.queryNative(QStringLiteral("UPDATE users SET pw = :pw WHERE rowid = :id"),
                       {{"pw", HashPassword(rows.text(r, 1))}, {"id", rows.integer(r, 0)}});
    }
    tx.commit();
    return int(plain.size());
}

}  // namespace users
