#pragma once

#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/clock/virtual_clock.h"
#include "backend/scripted/scripted_tcp_peer.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>

namespace tavrin::test {

// A coroutine started at once and watched while the test drives the event
// loop and the clock.
template <typename T>
class Watched {
public:
    explicit Watched(QCoro::Task<T> task) : state_(std::make_shared<State>()) { runner_ = watch(std::move(task), state_); }

    bool done() const { return state_->done; }
    bool failed() const { return state_->done && state_->error; }
    // Waits (real loopback traffic) until the coroutine ends.
    bool finish() const { return waitUntil([this] { return done(); }); }
    std::exception_ptr error() const { return state_->error; }

private:
    struct State {
        bool done = false;
        std::exception_ptr error;
    };
    static QCoro::Task<void> watch(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    }

    std::shared_ptr<State> state_;
    QCoro::Task<void> runner_;
};

template <typename T>
Watched<T> watched(QCoro::Task<T> task)
{
    return Watched<T>(std::move(task));
}

// An object from keys written as ASCII literals.
JsonObject object(std::initializer_list<std::pair<const char *, JsonValue>> members);
// A value from JSON text.
JsonValue json(const char *text);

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
