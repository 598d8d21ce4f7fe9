#pragma once

#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/clock/virtual_clock.h"
#include "backend/scripted/scripted_tcp_peer.h"
#include "backend/server/backend_server.h"
#include "support/json_literals.h"
#include "support/started_task.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>

namespace tavrin::test {

// The code of a MarketplaceRequestFailure; "" for any other failure or none.
QString failureCode(const std::exception_ptr &error);
// The same for a task run to its end.
template <typename T>
QString codeOf(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (...) {
        return failureCode(std::current_exception());
    }
    return {};
}

// The local back end with a second account, the scripted peer, a virtual
// clock for every wait, and sessions the tests switch.
class MarketplaceFixture : public ::testing::Test {
protected:
    static BackendSettings settingsWithSecondUser();

    void SetUp() override;

    // A password sign-in at the back end; the session's Authorization value.
    static MarketplaceSession signIn(BackendServer &server, const QString &username, const QString &password,
                                     const QString &userId);
    MarketplaceSession demoSession();
    MarketplaceSession secondSession();

    // A client whose session is read from `session` at each use.
    std::unique_ptr<HttpMarketplaceApi> api(const QUrl &origin);
    // A store over the origin's marketplace whose persisted state lands in
    // `persisted` (each write counted).
    std::unique_ptr<RemoteStrategyMarketplaceStore> store(const QUrl &origin, const JsonValue &stored = {});
    QUrl backendBase() const;
    QUrl peerBase() const;
    // The requests the back end received below the marketplace, as
    // "METHOD /path-after-marketplace".
    QStringList marketplaceCalls() const;

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    BackendServer backend{settingsWithSecondUser()};
    ScriptedTcpPeer peer;
    std::shared_ptr<MarketplaceSession> session = std::make_shared<MarketplaceSession>();
    JsonObject persisted;
    int persistCount = 0;
};

} // namespace tavrin::test
