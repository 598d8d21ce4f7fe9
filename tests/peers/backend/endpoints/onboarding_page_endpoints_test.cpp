#include "backend/endpoints/onboarding_page_endpoints.h"

#include "peers/backend/app_api_session.h"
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

TEST(OnboardingPageEndpointsTest, TheWebConfigurationNamesEachFormOnTheServersOwnOrigin)
{
    test::AppApiSession session;
    const JsonValue config = session.data(QStringLiteral("public/web-config"));
    const QString origin = session.server().origin().toString();
    struct Case {
        const char *key;
        QString path;
        QByteArray heading;
    };
    const Case cases[] = {
        {"kycPage", OnboardingPageEndpoints::kycPath(), "Identity verification"},
        {"openAccount", OnboardingPageEndpoints::openAccountPath(), "Account opening"},
        {"editOpenAccount", OnboardingPageEndpoints::editOpenAccountPath(), "Account application"},
    };
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QString address = at(config, QString::fromLatin1(c.key)).toString();
        EXPECT_EQ(address, origin + c.path);
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
        QCoro::waitFor(qCoro(reply.get()).waitForFinished());
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QStringLiteral("text/html")));
        EXPECT_TRUE(reply->readAll().contains("<h1>" + c.heading + "</h1>"));
    }
}

TEST(OnboardingPageEndpointsTest, SetReviewRecordsAreWhatTheStatusAndTheLoginInformationSay)
{
    test::AppApiSession session;
    struct Case {
        std::optional<DemoReviewStage> kyc;
        std::optional<DemoReviewStage> account;
        JsonValue kycStatus;
        JsonValue accountStatus;
        JsonValue remark;
        int kycOpened;
        int accountOpened;
    };
    const Case cases[] = {
        // Nothing set: the demo account is open and verified.
        {std::nullopt, std::nullopt, JsonValue(1), JsonValue(1), JsonValue(), 1, 1},
        {DemoReviewStage{4, {}}, DemoReviewStage{4, {}}, JsonValue(4), JsonValue(4), JsonValue(), 0, 0},
        {DemoReviewStage{1, {}}, DemoReviewStage{2, QStringLiteral("Tax id")}, JsonValue(1), JsonValue(2),
         JsonValue("Tax id"), 1, 0},
        // An approved account counts only after the identity check.
        {DemoReviewStage{0, {}}, DemoReviewStage{1, {}}, JsonValue(0), JsonValue(1), JsonValue(), 0, 0},
        {DemoReviewStage{1, {}}, std::nullopt, JsonValue(1), JsonValue(1), JsonValue(), 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(&c - cases);
        session.server().setDemoReviewStages(c.kyc, c.account);
        const JsonValue status = session.data(QStringLiteral("public/get-user-status"));
        EXPECT_EQ(at(status, QStringLiteral("kyc.status")), c.kycStatus);
        EXPECT_EQ(at(status, QStringLiteral("kyc.code")), JsonValue("KYC"));
        EXPECT_EQ(at(status, QStringLiteral("account.status")), c.accountStatus);
        EXPECT_EQ(at(status, QStringLiteral("account.remark")), c.remark);
        EXPECT_EQ(at(status, QStringLiteral("openStatus")), JsonValue(c.accountOpened));
        const JsonValue login = session.data(QStringLiteral("public/login-info"));
        EXPECT_EQ(at(login, QStringLiteral("userInfo.kycStatus")), JsonValue(c.kycOpened));
        EXPECT_EQ(at(login, QStringLiteral("userInfo.openStatus")), JsonValue(c.accountOpened));
    }
}

} // namespace
} // namespace tavrin
