/*
 * Checks that the endpoint settings throw until they are set, read back as stored and follow a
 * later switch to another set. They are static state shared by the whole process, so the fixture
 * resets them before and after each test and neither test sees what the other stored.
 */
#include "app/config/app_config.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override { AppConfig::resetForTesting(); }
    void TearDown() override { AppConfig::resetForTesting(); }
};

const AppConfig::Endpoints sample{
    QStringLiteral("https://a.test/tavrin-bff-app"), QStringLiteral("https://a.test/tavrin-auth"),
    QStringLiteral("dGF2cmluLWFwcDpkZW1vLTAx"), QStringLiteral("wss://a.test/tavrin-bff-socket/ws"),
    QStringLiteral("https://a.test/tavrin-bff-socket"), QStringLiteral("https://help.test")};

TEST_F(AppConfigTest, EndpointFieldsFailUntilStartUpSetsThem)
{
    // communityApi is checked here only: the set read back below has six fields and leaves it out.
    const std::function<QString()> readers[] = {&AppConfig::api, &AppConfig::authApi,
                                                &AppConfig::basicAuthToken, &AppConfig::webSocket,
                                                &AppConfig::webSocketAuthApi,
                                                &AppConfig::appHelpOrigin, &AppConfig::communityApi};
    for (const auto &read : readers)
        EXPECT_THROW(read(), StateError);
    EXPECT_THROW(AppConfig::productionEndpoints(), StateError);
    // The failed reads must not have set anything up.
    EXPECT_FALSE(AppConfig::isSet());

    AppConfig::setEndpoints(sample);
    EXPECT_TRUE(AppConfig::isSet());
    // Filled by position, so the getters must stand in the order of sample's fields.
    const AppConfig::Endpoints read{AppConfig::api(), AppConfig::authApi(),
                                    AppConfig::basicAuthToken(), AppConfig::webSocket(),
                                    AppConfig::webSocketAuthApi(), AppConfig::appHelpOrigin()};
    EXPECT_EQ(read, sample);
}

TEST_F(AppConfigTest, SwitchingTheSetIsSeenByTheNextRead)
{
    AppConfig::setProductionEndpoints(sample);
    AppConfig::setEndpoints(AppConfig::productionEndpoints());
    // Only api differs, so the last two checks show that changing the active set leaves the
    // production set alone.
    AppConfig::Endpoints development = sample;
    development.api = QStringLiteral("http://127.0.0.1:9/tavrin-bff-app");
    AppConfig::setEndpoints(development);
    EXPECT_EQ(AppConfig::api(), development.api);
    EXPECT_EQ(AppConfig::productionEndpoints(), sample);
}

} // namespace
} // namespace tavrin
