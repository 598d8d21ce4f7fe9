/*
 * Checks where the backend says its funding page is and that the page can be fetched there. The
 * first test takes the address from the public web configuration and loads it over real HTTP. The
 * second calls FundingPageEndpoint::address directly with various Host headers.
 */
#include "backend/endpoints/funding_page_endpoint.h"

#include "peers/backend/app_api_session.h"
#include "backend/server/backend_request.h"
#include "support/test_support.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

namespace tavrin {
namespace {

using test::at;

TEST(FundingPageEndpointTest, TheWebConfigurationNamesThePageOnTheServersOwnOrigin)
{
    test::AppApiSession session;
    const test::BackendAnswer config = session.postWithAuthorization(QStringLiteral("public/web-config"), {});
    const QString transferPage = at(config.body, QStringLiteral("data.transferPage")).toString();
    EXPECT_EQ(transferPage, session.server().origin().toString() + QStringLiteral("/demo/funding"));

    QNetworkAccessManager network;
    // The page is on the local server, so a proxy configured on the machine must not come between.
    network.setProxy(QNetworkProxy::NoProxy);
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(transferPage + QStringLiteral("?isUsd=1")))));
    // Runs an event loop until the reply has finished; its status, header and body are read only
    // after that.
    QCoro::waitFor(qCoro(reply.get()).waitForFinished());
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QStringLiteral("text/html")));
    EXPECT_TRUE(reply->readAll().contains("Deposit and withdrawal"));
}

TEST(FundingPageEndpointTest, AHostHeaderThatIsNoPlainHostGivesNoAddress)
{
    struct Case {
        QByteArray host;
        const char *address;
    };
    // The address is built from the Host header, and an empty result means the header was refused.
    // A port and a bracketed IPv6 host are accepted; a path, a space or a port above 65535 is not.
    const Case cases[] = {
        {"127.0.0.1:8080", "http://127.0.0.1:8080/demo/funding"},
        {"[::1]:9", "http://[::1]:9/demo/funding"},
        {"", ""},
        {"evil.test/x?y", ""},
        {"a b", ""},
        {"host:99999999", ""},
    };
    for (const Case &c : cases) {
        BackendRequest request;
        request.headers.append({"Host", c.host});
        EXPECT_EQ(FundingPageEndpoint::address(request), QString::fromLatin1(c.address)) << c.host.constData();
    }
}

} // namespace
} // namespace tavrin
