/*
 * Hashes secrets with libsodium and checks them against stored hash text. Making and matching both
 * start the library first and both encode the secret as UTF-8, so equal text gives equal bytes on
 * either side.
 */
#include "backend/demo/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace tavrin {

namespace {

// The static runs sodium_init once, on the first call; a failed start is remembered, so each later
// call throws as well.
void initialiseOnce()
{
    // Safe to call again; fails only when no secure random source exists.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("the password hashing library cannot start");
}

} // namespace

PasswordHash::WorkFactor PasswordHash::WorkFactor::cheapest()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHash::WorkFactor PasswordHash::WorkFactor::interactive()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

QByteArray PasswordHash::make(const QString &secret, WorkFactor factor)
{
    initialiseOnce();
    const QByteArray bytes = secret.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          factor.opsLimit, static_cast<size_t>(factor.memLimitBytes))
        != 0)
        throw std::runtime_error("a password hash could not be made");
    return QByteArray(hash);
}

bool PasswordHash::matches(const QByteArray &hash, const QString &secret)
{
    initialiseOnce();
    // crypto_pwhash_STRBYTES counts the terminating NUL, so text from make is always shorter than
    // it; anything else is refused before libsodium sees it.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray bytes = secret.toUtf8();
    // The hash text is NUL-terminated inside QByteArray's own storage.
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
        == 0;
}

} // namespace tavrin
