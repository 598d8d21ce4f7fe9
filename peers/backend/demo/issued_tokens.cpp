#include "backend/demo/issued_tokens.h"

#include <QRandomGenerator>

#include <array>

namespace tavrin {

QString IssuedTokens::randomToken()
{
    std::array<quint32, 8> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words.data()), sizeof(words)).toHex());
}

IssuedTokenSet IssuedTokens::issue(const QString &username, int lifetimeSeconds)
{
    IssuedTokenSet set{randomToken(), randomToken(), QStringLiteral("Bearer"), lifetimeSeconds};
    userByAccessToken_.insert(set.accessToken, username);
    userByRefreshToken_.insert(set.refreshToken, username);
    return set;
}

std::optional<QString> IssuedTokens::userOfAccessToken(const QString &accessToken) const
{
    const auto found = userByAccessToken_.constFind(accessToken);
    if (found == userByAccessToken_.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QString> IssuedTokens::spendRefreshToken(const QString &refreshToken)
{
    const auto found = userByRefreshToken_.find(refreshToken);
    if (found == userByRefreshToken_.end())
        return std::nullopt;
    const QString user = *found;
    userByRefreshToken_.erase(found);
    return user;
}

void IssuedTokens::revokeUser(const QString &username)
{
    for (QHash<QString, QString> *tokens : {&userByAccessToken_, &userByRefreshToken_})
        tokens->removeIf([&](const auto &entry) { return entry.value() == username; });
}

} // namespace tavrin
