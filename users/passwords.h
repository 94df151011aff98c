// Passwords: Argon2id hashes (libsodium) of the case-folded password, the older hash and plain-text
// forms they replace, and the conversion of those forms.
#pragma once

#include <QString>

#include "data/database.h"

namespace users {

// A password as it is hashed and checked: blanks around it dropped and letters case-folded, so
// that a login succeeds whatever the letter case it is typed in (Caps Lock included).
QString NormalizedPassword(const QString& password);

// The stored form of a password: "fold:" and an Argon2id hash string of the normalized password,
// with its own salt. The empty password is hashed like any other: the administrator of a new
// shop starts with it.
QString HashPassword(const QString& password);

// True when the password matches the stored value. A stored hash of the current form compares
// the normalized password; an older hash (of the exact text, without "fold:") compares the text
// exactly. A stored value that is no hash never matches (see HashPlainTextPasswords).
bool VerifyPassword(const QString& stored, const QString& password);

// Whether a stored value is a hash of either form, told by parsing it whole: a plain text that
// merely starts like a hash is still plain text.
bool IsPasswordHash(const QString& stored);
// Whether a stored value is of an older form (plain text, or a hash of the exact text).
bool NeedsConversion(const QString& stored);

// Replaces every users.pw that is not yet a hash (an older file kept them as plain text; a null
// reads as the empty password) by the hash of the current form, in one transaction. Returns the
// rows changed; a second run changes nothing.
int HashPlainTextPasswords(data::Database& db);

// After a successful login with `password` against `stored`: a stored older hash is replaced by
// the current form. Returns true when it was; a read-only database is left as it is.
bool ConvertPasswordAfterLogin(data::Database& db, const QString& stored, const QString& password);

}  // namespace users
