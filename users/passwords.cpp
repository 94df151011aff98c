// Password hashing with libsodium's Argon2id, and the conversion of older stored forms.
#include "users/passwords.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>
#include <vector>

namespace users {

namespace {

// Marks a hash of the normalized password; a bare Argon2id string is an older exact-text hash.
const QString FoldedPrefix = QStringLiteral("fold:");

void ensureSodium() {
    static const int ready = sodium_init();  // 0 first time, 1 when already set up
    if (ready < 0) throw std::runtime_error("无法初始化密码库 (libsodium)。");
}

// Whether the text is a whole, well-formed Argon2id hash string: libsodium decodes every field
// (version, costs, salt and hash in base64) and refuses anything left over.
bool isArgon2idString(const QString& text) {
    if (!text.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))) return false;
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() >= crypto_pwhash_STRBYTES || QString::fromLatin1(bytes) != text) return false;
    ensureSodium();
    return crypto_pwhash_argon2id_str_needs_rehash(bytes.constData(),
                                                   crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                   crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool isFoldedHash(const QString& stored) {
    return stored.startsWith(FoldedPrefix) && isArgon2idString(stored.mid(FoldedPrefix.size()));
}

bool verifyArgon2id(const QString& hash, const QString& password) {
    const QByteArray h = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

}  // namespace

QString NormalizedPassword(const QString& password) {
    return password.trimmed().toCaseFolded();
}

QString HashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = NormalizedPassword(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("内存不足，无法计算密码散列。");
    }
    return FoldedPrefix + QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored) {
    return isFoldedHash(stored) || isArgon2idString(stored);
}

bool NeedsConversion(const QString& stored) {
    return !isFoldedHash(stored);
}

bool VerifyPassword(const QString& stored, const QString& password) {
    if (isFoldedHash(stored))
        return verifyArgon2id(stored.mid(FoldedPrefix.size()), NormalizedPassword(password));
    if (isArgon2idString(stored)) return verifyArgon2id(stored, password);
    return false;
}

int HashPlainTextPasswords(data::Database& db) {
    // users has no key column of its own; the row id tells the rows apart.
    const data::ResultSet rows = db.queryNative(QStringLiteral("SELECT rowid, pw FROM users"));
    std::vector<int> plain;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!IsPasswordHash(rows.text(r, 1))) plain.push_back(r);
    }
    if (plain.empty() || db.isReadOnly()) return 0;  // the usual case: nothing to write
    data::Transaction tx(db);
    for (int r : plain) {
        // Hashed as the login compares it: trimmed and case-folded, like a typed password.
        db.queryNative(QStringLiteral("UPDATE users SET pw = :pw WHERE rowid = :id"),
                       {{"pw", HashPassword(rows.text(r, 1))}, {"id", rows.integer(r, 0)}});
    }
    tx.commit();
    return int(plain.size());
}

bool ConvertPasswordAfterLogin(data::Database& db, const QString& stored, const QString& password) {
    if (!NeedsConversion(stored) || db.isReadOnly()) return false;
    // Each hash has its own salt: the old value names the row it belongs to.
    return db.exec(QStringLiteral("update users set pw=:pw where pw=:old"),
                   {{"pw", HashPassword(password)}, {"old", stored}}) > 0;
}

}  // namespace users
