#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tavrin {

// A token set as the authorisation server issues it.
struct IssuedTokenSet {
    QString accessToken;
    QString refreshToken;
    QString tokenType;
    int expiresIn = 0;
};

// The tokens the back end has issued, by the user they belong to; the
// endpoints that need a signed-in user look the bearer token up here.
class IssuedTokens {
public:
    // A fresh random access and refresh token for username.
    IssuedTokenSet issue(const QString &username, int lifetimeSeconds);

    // The user of a bearer access token, or nothing when it was not issued.
    std::optional<QString> userOfAccessToken(const QString &accessToken) const;
    // The user of a refresh token, which is spent by the call (a refresh
    // token serves once); nothing when it was not issued or is spent.
    std::optional<QString> spendRefreshToken(const QString &refreshToken);
    // Withdraws every token of username (the account was closed).
    void revokeUser(const QString &username);

    // 64 random hex digits from the system's secure generator.
    static QString randomToken();

private:
    QHash<QString, QString> userByAccessToken_;
    QHash<QString, QString> userByRefreshToken_;
};

} // namespace tavrin
