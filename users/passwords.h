// Passwords: Argon2id hashes (libsodium), checked exactly, and the hashing of older plain texts.
#pragma once

#include <QString>

#include "data/database.h"

namespace users {

// An Argon2id hash string of the password ("$argon2id$..."), with its own salt. The empty
// password is hashed like any other: the administrator of a new shop starts with it.
QString HashPassword(const QString& password);

// True when the password matches the stored hash; letter case counts. A stored value that is no
// hash never matches (see HashPlainTextPasswords).
bool VerifyPassword(const QString& stored, const QString& password);

// Whether a stored value is already an Argon2id hash string.
bool IsPasswordHash(const QString& stored);

// Replaces every users.pw that is not yet a hash (an older file kept them as plain text; a null
// reads as the empty password) by its hash, in one transaction. Returns the rows changed; a
// second run changes nothing.
int HashPlainTextPasswords(data::Database& db);

}  // namespace users
