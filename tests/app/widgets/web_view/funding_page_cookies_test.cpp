#include "app/modules/home/widgets/dialogs/controllers/broker_funding_url.h"
#include "app/widgets/web_view/web_session_cookies.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The funding address comes from the server's configuration: the session
// goes along only to https pages of the operator's own domains.
TEST(FundingPageCookiesTest, TheSessionGoesOnlyToHttpsFundingPagesOfTheOperator)
{
    const QStringList operatorDomains{QStringLiteral("tavrin.test")};
    const SessionCookieValues session{QStringLiteral("access-1"), QStringLiteral("Bearer"), QStringLiteral("Ann"),
                                      QStringLiteral("en")};
    struct Case {
        const char *configured;
        qsizetype cookies;
    };
    const Case cases[] = {
        {"pay.tavrin.test/dep", 3},                  // no scheme: made https
        {"https://www.tavrin.test/transfer", 3},
        {"http://pay.tavrin.test/dep", 0},           // plain http
        {"https://pay.elsewhere.test/dep", 0},       // a foreign host
        {"https://tavrin.test.elsewhere.test/", 0},  // only looks like the operator
        {"http://127.0.0.1:8080/demo/funding", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.configured);
        const std::optional<QString> address = buildBrokerFundingUrl(QString::fromUtf8(c.configured), CoinType::usd);
        ASSERT_TRUE(address);
        const QList<QNetworkCookie> cookies = WebSessionCookies::cookiesFor(QUrl(*address), session, operatorDomains);
        EXPECT_EQ(cookies.size(), c.cookies);
        for (const QNetworkCookie &cookie : cookies)
            EXPECT_TRUE(cookie.isSecure());
    }
}

} // namespace
} // namespace tavrin
