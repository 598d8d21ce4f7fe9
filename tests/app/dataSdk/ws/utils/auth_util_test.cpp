#include "app/dataSdk/ws/ws_service_fixture.h"

#include "app/services/account/account_session.h"
#include "backend/server/api_envelope.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using TicketClientTest = WsServiceFixture;

TEST_F(TicketClientTest, FetchesAOneTimeTicketForTheSignedInUser)
{
    const ApiBaseResponseModel<QString> answer = runTask(ws::AuthUtil::instance().getTicket());
    EXPECT_EQ(answer.code, 0);
    ASSERT_FALSE(answer.data.isEmpty());
    EXPECT_EQ(WsTicketBook::shared().redeem(answer.data), backend.settings().demoUser.username);
}

TEST_F(TicketClientTest, EveryFailureIsCode10000WithEmptyData)
{
    const auto expectNoTicket = [this](const char *label) {
        const ApiBaseResponseModel<QString> answer = runTask(ws::AuthUtil::instance().getTicket());
        EXPECT_EQ(answer.code, 10000) << label;
        EXPECT_TRUE(answer.data.isEmpty()) << label;
        EXPECT_TRUE(answer.msg.isEmpty()) << label;
    };

    users->setToken(QStringLiteral("never-issued"), QStringLiteral("Bearer"), QStringLiteral("r"), 7200);
    expectNoTicket("HTTP 401");

    signInWithRealToken();
    const QString broken = QStringLiteral("/broken");
    backend.routes().add("POST", broken + ws::AuthUtil::ticketPath(), [](const BackendRequest &) {
        return ApiEnvelope::failure(1, QStringLiteral("boom"), 500);
    });
    backend.routes().add("POST", QStringLiteral("/number") + ws::AuthUtil::ticketPath(),
                         [](const BackendRequest &) { return ApiEnvelope::success(JsonValue(42)); });
    const auto pointAt = [&](const QString &prefix) {
        AppConfig::Endpoints endpoints{AppConfig::api(),       AppConfig::authApi(),
                                       AppConfig::basicAuthToken(), AppConfig::webSocket(),
                                       backend.origin().toString() + prefix, AppConfig::appHelpOrigin()};
        AppConfig::setEndpoints(endpoints);
        ws::AuthUtil::instance().updateBaseUrl();
    };
    pointAt(broken);
    expectNoTicket("HTTP 500");
    pointAt(QStringLiteral("/number"));
    expectNoTicket("data not a text");

    pointAt(QStringLiteral("/tavrin-bff-socket"));
    QCoro::Task<ApiBaseResponseModel<QString>> inFlight = ws::AuthUtil::instance().getTicket();
    AccountSession::advance();
    const ApiBaseResponseModel<QString> stale = runTask(std::move(inFlight));
    EXPECT_EQ(stale.code, 10000);
    EXPECT_TRUE(stale.data.isEmpty());
}

} // namespace
} // namespace tavrin::test
