/*
 * Stands up what the marketplace tests talk to, a local back end and a scripted peer, and makes
 * sessions, clients and stores for them. SetUp() has to open both ports before an origin or a
 * sign-in is of use. The clients read one shared session, so assigning to it switches the account
 * of those already made. The stores write to the same `persisted` and `persistCount`, so with two
 * stores the last write wins and the count covers both.
 */
#include "marketplace_fixture.h"

#include "app/utils/network/direct_desktop_http_overrides.h"
#include "backend/endpoints/marketplace/marketplace_endpoints.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace tavrin::test {

QString failureCode(const std::exception_ptr &error)
{
    // Rethrowing a null exception_ptr is undefined, so a missing error returns here.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const MarketplaceRequestFailure &failure) {
        return failure.code();
    } catch (...) {
    }
    return {};
}

BackendSettings MarketplaceFixture::settingsWithSecondUser()
{
    BackendSettings settings = BackendSettings::inProcess();
    // secondSession() dereferences this optional, so it has to be filled before `backend` is built
    // from these settings.
    settings.secondUser = BackendSettings::demo().secondUser;
    return settings;
}

void MarketplaceFixture::SetUp()
{
    DirectDesktopHttpOverrides::install();
    // A fatal failure in SetUp() keeps the test body from running against a server without a port.
    ASSERT_NE(backend.listenOnLoopback(), 0);
    ASSERT_NE(peer.listenOnLoopback(), 0);
    backend.recordRequests(true);
}

// The caller supplies `userId`; it is not read from the answer. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value, so a failed sign-in still returns a
// session, with an empty token after "Bearer ".
MarketplaceSession MarketplaceFixture::signIn(BackendServer &server, const QString &username, const QString &password,
                                              const QString &userId)
{
    QNetworkAccessManager manager;
    QUrl url = server.origin();
    url.setPath(QStringLiteral("/tavrin-auth/oauth2/token"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Authorization", "Basic " + server.settings().basicAuthToken().toLatin1());
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
    form.addQueryItem(QStringLiteral("username"), username);
    form.addQueryItem(QStringLiteral("password"), password);
    QNetworkReply *reply = manager.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
    const JsonValue answer = Json::parse(QByteArrayView(reply->readAll()));
    reply->deleteLater();
    const QString token = at(answer, QStringLiteral("data.access_token")).toString();
    EXPECT_FALSE(token.isEmpty());
    return MarketplaceSession{userId, QStringLiteral("Bearer ") + token};
}

MarketplaceSession MarketplaceFixture::demoSession()
{
    const DemoUser &user = backend.settings().demoUser;
    return signIn(backend, user.username, user.password, QStringLiteral("100001"));
}

MarketplaceSession MarketplaceFixture::secondSession()
{
    const DemoUser &user = *backend.settings().secondUser;
    return signIn(backend, user.username, user.password, QStringLiteral("100002"));
}

std::unique_ptr<HttpMarketplaceApi> MarketplaceFixture::api(const QUrl &origin)
{
    // The lambda holds its own shared pointer and copies the session at each call, so a client
    // sees a switch made after it was built.
    return std::make_unique<HttpMarketplaceApi>(origin, [session = session] { return *session; });
}

std::unique_ptr<RemoteStrategyMarketplaceStore> MarketplaceFixture::store(const QUrl &origin, const JsonValue &stored)
{
    // This captures the fixture itself, so a store must not outlive it.
    auto persist = [this](JsonObject state) -> QCoro::Task<void> {
        persisted = std::move(state);
        ++persistCount;
        co_return;
    };
    return std::make_unique<RemoteStrategyMarketplaceStore>(api(origin), persist, stored);
}

QUrl MarketplaceFixture::backendBase() const
{
    QUrl url = backend.origin();
    url.setPath(QStringLiteral("/tavrin-bff-app"));
    return url;
}

QUrl MarketplaceFixture::peerBase() const
{
    QUrl url = peer.origin();
    url.setPath(QStringLiteral("/tavrin-bff-app"));
    return url;
}

QStringList MarketplaceFixture::marketplaceCalls() const
{
    QStringList calls;
    const QString prefix = MarketplaceEndpoints::prefix();
    for (const BackendRequest &request : backend.receivedRequests()) {
        // The match is on the decoded path but the cut is on the encoded one, which agree as long
        // as the prefix needs no escaping. A POST to the prefix plus "/models/7/restore" gives
        // "POST /models/7/restore".
        if (request.path.startsWith(prefix))
            calls << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.encodedPath.mid(prefix.size());
    }
    return calls;
}

} // namespace tavrin::test
