/*
 * Turns passwords into libsodium Argon2id strings and checks typed ones against them. The
 * "$argon2" prefix alone tells matches whether to verify a hash or compare clear text.
 */
#include "core/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace passwords
{

namespace
{
void ensureSodium()
{
    // sodium_init gives 1 when the library was already initialised, so only a negative result is a
    // failure; the static keeps that answer for later calls.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString hash(const QString& password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool matches(const QString& stored, const QString& typed)
{
    if (!isHash(stored))
        return stored.compare(typed, Qt::CaseInsensitive) == 0;
    ensureSodium();
    const QByteArray hashed = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), bytes.constData(), quint64(bytes.size())) ==
           0;
}

} // namespace passwords
