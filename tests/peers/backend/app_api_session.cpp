#include "app_api_session.h"

#include <QCoroTask>
#include <QUrl>

#include <gtest/gtest.h>

namespace tavrin::test {

BackendSettings AppApiSession::movingMarket()
{
    BackendSettings settings = BackendSettings::inProcess();
    settings.marketTicksPerSecond = 10;
    return settings;
}

AppApiSession::AppApiSession(BackendSettings backendSettings) : server_(std::move(backendSettings))
{
    if (server_.listenOnLoopback() == 0)
        ADD_FAILURE() << "the back end cannot listen";
    client_ = std::make_unique<BackendClient>(server_.origin());
    const BackendSettings &settings = server_.settings();
    const BackendAnswer answer = signIn(settings.demoUser.username, settings.demoUser.password);
    accessToken_ = at(answer.body, QStringLiteral("data.access_token")).toString().toLatin1();
    if (accessToken_.isEmpty())
        ADD_FAILURE() << "the demo user cannot sign in";
}

BackendAnswer AppApiSession::signIn(const QString &username, const QString &password)
{
    const QByteArray form = "grant_type=password&username=" + QUrl::toPercentEncoding(username)
                            + "&password=" + QUrl::toPercentEncoding(password);
    return QCoro::waitFor(client_->send(
        "POST", QStringLiteral("/tavrin-auth/oauth2/token"), form,
        {{"Authorization", "Basic " + server_.settings().basicAuthToken().toLatin1()},
         {"Content-Type", "application/x-www-form-urlencoded"}}));
}

QByteArray AppApiSession::accessTokenOf(const QString &username, const QString &password)
{
    const BackendAnswer answer = signIn(username, password);
    EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(0)) << qPrintable(username);
    return at(answer.body, QStringLiteral("data.access_token")).toString().toLatin1();
}

BackendAnswer AppApiSession::postTokenForm(const QByteArray &form)
{
    return QCoro::waitFor(client_->send("POST", QStringLiteral("/tavrin-auth/oauth2/token"), form,
                                        {{"Content-Type", "application/x-www-form-urlencoded"}}));
}

BackendAnswer AppApiSession::post(const QString &action, const QByteArray &body)
{
    return postWithAuthorization(action, "Bearer " + accessToken_, body);
}

BackendAnswer AppApiSession::postWithAuthorization(const QString &action, const QByteArray &authorization,
                                                   const QByteArray &body)
{
    HeaderList headers{{"Content-Type", "application/json"}};
    if (!authorization.isEmpty())
        headers.append({"Authorization", authorization});
    return postRaw(action, body, headers);
}

BackendAnswer AppApiSession::postRaw(const QString &action, const QByteArray &body, HeaderList headers)
{
    return QCoro::waitFor(
        client_->send("POST", QStringLiteral("/tavrin-bff-app/app-api/v1/") + action, body, std::move(headers)));
}

JsonValue AppApiSession::data(const QString &action, const QByteArray &body)
{
    const BackendAnswer answer = post(action, body);
    EXPECT_EQ(answer.status, 200) << qPrintable(action);
    EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(0))
        << qPrintable(action) << ": " << qPrintable(at(answer.body, QStringLiteral("msg")).toString());
    return at(answer.body, QStringLiteral("data"));
}

QByteArray AppApiSession::codeToken(const char *action, const QByteArray &account, int type)
{
    const JsonValue data = this->data(QString::fromLatin1(action), R"({"account":")" + account + R"(","type":)"
                                                                       + QByteArray::number(type) + R"(,"code":")"
                                                                       + server_.settings().oneTimeCode.toLatin1()
                                                                       + R"("})");
    return at(data, QStringLiteral("token")).toString().toLatin1();
}

BackendAnswer AppApiSession::withOtp(const char *action, const QByteArray &token, const QByteArray &body)
{
    return postRaw(QString::fromLatin1(action), body, {{"Content-Type", "application/json"}, {"otp-token", token}});
}

void AppApiSession::registerAccount(const QByteArray &account, int type, const QByteArray &password)
{
    const QByteArray token = codeToken("auth/verify-register-code", account, type);
    const QByteArray email = type == 0 ? '"' + account + '"' : QByteArray("null");
    const QByteArray mobile = type == 1 ? '"' + account + '"' : QByteArray("null");
    const BackendAnswer answer =
        withOtp("auth/register-submit", token,
                R"({"email":)" + email + R"(,"mobile":)" + mobile + R"(,"type":)" + QByteArray::number(type)
                    + R"(,"password":")" + password + R"(","confirmPassword":")" + password
                    + R"(","merchantCode":null,"inviterCode":null,"activityCode":null})");
    EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(0)) << account.constData();
}

BackendAnswer AppApiSession::postOld(const QString &path, const QByteArray &body)
{
    return QCoro::waitFor(
        client_->send("POST", QStringLiteral("/tavrin-bff-app") + path, body, {{"Content-Type", "application/json"}}));
}

} // namespace tavrin::test
