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

// The tokens the back end has issued, by the user id they belong to; the
// endpoints that need a signed-in user look the bearer token up here. Each
// token serves for its lifetime from the moment it was issued, on the
// current clock (a test's virtual clock moves it past its end).
class IssuedTokens {
public:
    IssuedTokens(int accessLifetimeSeconds, int refreshLifetimeSeconds);

    // A fresh random access and refresh token for the user.
    IssuedTokenSet issue(const QString &userId);

    // The user of a bearer access token, or nothing when it was not issued
    // or has expired.
    std::optional<QString> userOfAccessToken(const QString &accessToken) const;
    // The user of a refresh token, which is spent by the call (a refresh
    // token serves once); nothing when it was not issued, is spent or has
    // expired.
    std::optional<QString> spendRefreshToken(const QString &refreshToken);
    // Withdraws every token of the user (the account was closed).
    void revokeUser(const QString &userId);

    // 64 random hex digits from the system's secure generator.
    static QString randomToken();

private:
    struct Issued {
        QString userId;
        qint64 expiresAtMs = 0;
    };
    using Book = QHash<QString, Issued>;

    static std::optional<QString> liveUser(const Book &book, const QString &token);
    void forgetExpired();

    qint64 accessLifetimeMs_;
    qint64 refreshLifetimeMs_;
    Book accessTokens_;
    Book refreshTokens_;
};

} // namespace tavrin
