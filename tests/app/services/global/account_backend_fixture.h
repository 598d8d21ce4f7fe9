#pragma once

#include "app/services/global/global_service_fixture.h"
#include "support/clock_steps.h"

#include "app/config/app_config_file.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/global/account_service_table.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/page/page_service.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/network/direct_desktop_http_overrides.h"

#include "backend/server/backend_server.h"

#include <QCoreApplication>
#include <QFile>

namespace tavrin::test {

// The account's world against the local back end: its origin as the
// terminal's configuration file gives it, the application API client
// registered, and a sign-in with a real token, ticket and socket.
class AccountBackendFixture : public GlobalServiceFixture {
protected:
    AccountBackendFixture() = default;
    // A back end of other settings (a moving market, say).
    explicit AccountBackendFixture(BackendSettings settings) : backend(std::move(settings)) {}

    void SetUp() override
    {
        GlobalServiceFixture::SetUp();
        DirectDesktopHttpOverrides::install();
        ASSERT_NE(backend.listenOnLoopback(), 0);
        AppConfig::resetForTesting();
        endpoints = endpointsAt(backend.origin().toString());
        applyEndpoints(endpoints);
        AccountStateReader::setRegisteredLookup([users = users.get()] { return users; });
        DependencyContainer::instance().put<ApiProvider>(std::make_shared<ApiProvider>());
    }

    void TearDown() override
    {
        GlobalServiceFixture::TearDown();
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }

    // Delivers what the queues hold, three turns deep, and deletes what asked
    // to be deleted later, as the event loop would between frames.
    static void settle() { settleFrames(3); }

    // A back end whose prices step this many times a second of the test's
    // clock; 0 holds them still, so that only the frames a test fires move them.
    static BackendSettings marketTicking(int ticksPerSecond)
    {
        BackendSettings settings = BackendSettings::inProcess();
        settings.marketTicksPerSecond = ticksPerSecond;
        return settings;
    }

    // Signed in as the demo user with the account's services started and the
    // page service registered with its pages loaded, as the home has them.
    std::shared_ptr<PageService> startSignedInWithPages(const QString &userId)
    {
        signInForReal(userId);
        start({.accountServices = standardAccountServices(dir.path())});
        auto pages = std::make_shared<PageService>();
        DependencyContainer::instance().put<PageService>(pages, {.permanent = true});
        runTask(pages->initPage());
        return pages;
    }

    void signInForReal(const QString &userId)
    {
        LoginDTO login;
        login.username = backend.settings().demoUser.username;
        login.password = backend.settings().demoUser.password;
        const AuthTokenDTO token = runTask(AuthUtil::instance().getLoginToken(login)).data;
        ASSERT_FALSE(token.accessToken.isEmpty());
        users->setToken(token.accessToken, token.tokenType, token.refreshToken, token.expiresIn);
        users->updateOne(UserStoreKey::id, userId);
    }

    // The endpoint set the terminal's configuration file gives for this origin.
    AppConfig::Endpoints endpointsAt(const QString &origin)
    {
        JsonObject settings;
        settings.insert(QStringLiteral("apiOrigin"), origin);
        settings.insert(QStringLiteral("basicAuthToken"), backend.settings().basicAuthToken());
        const QString path = dir.filePath(QStringLiteral("terminal.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Json::compact(JsonValue(settings)));
        file.close();
        return AppConfigFile::load(path).endpoints();
    }

    template <typename T>
    std::shared_ptr<T> registered()
    {
        return DependencyContainer::instance().tryFind<T>();
    }

    BackendServer backend;
    AppConfig::Endpoints endpoints;
};

} // namespace tavrin::test
