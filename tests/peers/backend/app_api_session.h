#pragma once

#include "support/test_support.h"

#include "backend/server/backend_server.h"
#include "backend_client.h"

#include <QString>

#include <memory>

namespace tavrin::test {

// A back end on a free loopback port with the demo user signed in: posts
// to the application API carry its bearer token unless told otherwise.
class AppApiSession {
public:
    explicit AppApiSession(BackendSettings settings = BackendSettings::inProcess());
    // The in-process settings with prices that move: ten steps a second of
    // the clock in effect (the virtual clock in tests).
    static BackendSettings movingMarket();

    BackendServer &server() { return server_; }
    const QByteArray &accessToken() const { return accessToken_; }
    // A fresh password-grant sign-in; answers the envelope.
    BackendAnswer signIn(const QString &username, const QString &password);
    // The access token of a sign-in that must succeed.
    QByteArray accessTokenOf(const QString &username, const QString &password);
    // POST of a URL-encoded form to the authorisation server's
    // "/oauth2/token", without client credentials.
    BackendAnswer postTokenForm(const QByteArray &form);

    // POST of a JSON body to "/app-api/v1/" + action.
    BackendAnswer post(const QString &action, const QByteArray &body = "{}");
    // The same without a token, or with the Authorization value given.
    BackendAnswer postWithAuthorization(const QString &action, const QByteArray &authorization,
                                        const QByteArray &body = "{}");
    // Exactly the headers given.
    BackendAnswer postRaw(const QString &action, const QByteArray &body, HeaderList headers);
    // "Bearer <token>" of the session.
    QByteArray bearer() const { return "Bearer " + accessToken_; }

    // The envelope's data of a post that must succeed (code 0, HTTP 200).
    JsonValue data(const QString &action, const QByteArray &body = "{}");

    // The token of a correctly entered one-time code for the account
    // (type 0 e-mail, 1 mobile), from "auth/verify-register-code" or
    // "auth/valid-captcha".
    QByteArray codeToken(const char *action, const QByteArray &account, int type);
    // POST of a JSON body with the "otp-token" header.
    BackendAnswer withOtp(const char *action, const QByteArray &token, const QByteArray &body);
    // A sign-up of the account with the password that must succeed.
    void registerAccount(const QByteArray &account, int type, const QByteArray &password);
    // POST of a JSON body to a path of the older API ("/api/mob/...").
    BackendAnswer postOld(const QString &path, const QByteArray &body);

private:
    BackendServer server_;
    std::unique_ptr<BackendClient> client_;
    QByteArray accessToken_;
};


} // namespace tavrin::test
