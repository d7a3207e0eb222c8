#pragma once

#include <QString>

// Operator and member passwords are stored as libsodium Argon2id strings.
// Older databases hold clear text, which still compares as before.
namespace passwords
{

QString hash(const QString& password);
bool isHash(const QString& stored);

// True when `typed` matches `stored`: a hash is verified; a clear value
// is compared without regard to ASCII case, as the old program did.
bool matches(const QString& stored, const QString& typed);

} // namespace passwords
