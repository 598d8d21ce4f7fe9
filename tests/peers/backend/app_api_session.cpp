#include "app_api_session.h"

#include <QCoroTask>
#include <QUrl>

#include <gtest/gtest.h>

namespace tavrin::test {

BackendSettings AppApiSession::movingMarket()
{
    BackendSettings settings = BackendSettings::demo();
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

} // namespace tavrin::test
