#pragma once

#include "app/config/app_config.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_recorders.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "backend/scripted/scripted_tcp_peer.h"
#include "backend/server/backend_server.h"
#include "support/started_task.h"
#include "support/test_support.h"
#include "app/dataSdk/utils/local_backend_endpoints.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin::test {

// The world of the HTTP clients in tests: a real local back end and a
// scripted TCP peer on loopback, a user record service over a store in a
// temporary folder, a container with recording navigation, notices and
// global state, and a virtual clock for every wait and time-out.
class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        DirectDesktopHttpOverrides::install();
        ASSERT_NE(backend.listenOnLoopback(), 0);
        ASSERT_NE(peer.listenOnLoopback(), 0);
        useLocalBackendEndpoints(backend, QStringLiteral("ws://127.0.0.1/tavrin-bff-socket/ws"));

        store = runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        users = std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>());
        container.put<UserInfoService>(users);
        container.put<AppNotice>(notices);
        container.put<AppNavigation>(navigation);
        container.put<HttpAppState>(appState);
        AccountStateReader::setRegisteredLookup([users = users.get()] { return users; });
        environment = std::make_shared<HttpEnvironment>(container);
        HttpCrashReporting::install(crashReports);
    }

    void TearDown() override
    {
        HttpCrashReporting::install(nullptr);
        AccountStateReader::setRegisteredLookup({});
        container.reset();
        AppConfig::resetForTesting();
    }

    // Stores a token set and a user id, as a sign-in does.
    void signIn(const QString &accessToken = QStringLiteral("access-1"),
                const QString &tokenType = QStringLiteral("Bearer"))
    {
        users->setToken(accessToken, tokenType, QStringLiteral("refresh-1"), 7200);
        users->updateOne(UserStoreKey::id, QStringLiteral("u-1"));
        appState->signedIn = true;
    }

    // Points AppConfig's API and authorisation addresses elsewhere, as the
    // debug console's endpoint switch does.
    static void switchApiTo(const QString &api, const QString &authApi = AppConfig::authApi())
    {
        AppConfig::Endpoints endpoints{api,
                                       authApi,
                                       AppConfig::basicAuthToken(),
                                       AppConfig::webSocket(),
                                       AppConfig::webSocketAuthApi(),
                                       AppConfig::appHelpOrigin()};
        AppConfig::setEndpoints(endpoints);
    }

    QString peerBase() const { return peer.origin().toString() + QStringLiteral("/tavrin-bff-app"); }

    QTemporaryDir dir;
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    BackendServer backend;
    ScriptedTcpPeer peer;
    std::unique_ptr<KeyValueStore> store;
    std::shared_ptr<UserInfoService> users;
    DependencyContainer container;
    std::shared_ptr<RecordingNotice> notices = std::make_shared<RecordingNotice>();
    std::shared_ptr<CurrentRouteNavigation> navigation = std::make_shared<CurrentRouteNavigation>();
    std::shared_ptr<RecordingAppState> appState = std::make_shared<RecordingAppState>();
    std::shared_ptr<RecordingCrashReporting> crashReports = std::make_shared<RecordingCrashReporting>();
    std::shared_ptr<HttpEnvironment> environment;
};

} // namespace tavrin::test
