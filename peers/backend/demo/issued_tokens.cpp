/*
 * Issues random access and refresh tokens and tells which user holds one, from two hashes keyed by
 * token text. Issuing first sweeps expired entries out of both, while a plain lookup only refuses
 * them and leaves them stored. All expiry is measured in milliseconds on the current clock.
 */
#include "backend/demo/issued_tokens.h"

#include "app/utils/clock/clock.h"

#include <QRandomGenerator>

#include <array>

namespace tavrin {

// The seconds are widened before multiplying, because more than 2147483 of them would overflow a
// 32-bit int as milliseconds.
IssuedTokens::IssuedTokens(int accessLifetimeSeconds, int refreshLifetimeSeconds)
    : accessLifetimeMs_(qint64(accessLifetimeSeconds) * 1000), refreshLifetimeMs_(qint64(refreshLifetimeSeconds) * 1000)
{
}

QString IssuedTokens::randomToken()
{
    std::array<quint32, 8> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // Eight words of four bytes are 32 bytes, hence 64 hex digits.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words.data()), sizeof(words)).toHex());
}

IssuedTokenSet IssuedTokens::issue(const QString &userId)
{
    forgetExpired();
    const qint64 now = Clock::current().nowMs();
    IssuedTokenSet set{randomToken(), randomToken(), QStringLiteral("Bearer"),
                       static_cast<int>(accessLifetimeMs_ / 1000)};
    accessTokens_.insert(set.accessToken, {userId, now + accessLifetimeMs_});
    refreshTokens_.insert(set.refreshToken, {userId, now + refreshLifetimeMs_});
    return set;
}

std::optional<QString> IssuedTokens::liveUser(const Book &book, const QString &token)
{
    const auto found = book.constFind(token);
    // The end is exclusive: a token is already dead at exactly expiresAtMs, and forgetExpired
    // draws the same line.
    if (found == book.constEnd() || Clock::current().nowMs() >= found->expiresAtMs)
        return std::nullopt;
    return found->userId;
}

std::optional<QString> IssuedTokens::userOfAccessToken(const QString &accessToken) const
{
    return liveUser(accessTokens_, accessToken);
}

std::optional<QString> IssuedTokens::spendRefreshToken(const QString &refreshToken)
{
    const std::optional<QString> user = liveUser(refreshTokens_, refreshToken);
    // The lookup must come first, since removal erases the user it reads.
    refreshTokens_.remove(refreshToken);
    return user;
}

void IssuedTokens::revokeUser(const QString &userId)
{
    for (Book *book : {&accessTokens_, &refreshTokens_})
        book->removeIf([&](const auto &entry) { return entry.value().userId == userId; });
}

void IssuedTokens::forgetExpired()
{
    const qint64 now = Clock::current().nowMs();
    for (Book *book : {&accessTokens_, &refreshTokens_})
        book->removeIf([&](const auto &entry) { return now >= entry.value().expiresAtMs; });
}

} // namespace tavrin
