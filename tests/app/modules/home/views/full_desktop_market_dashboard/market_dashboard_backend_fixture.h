#pragma once

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/account_service_table.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "support/clock_steps.h"

#include <QCoreApplication>
#include <QWidget>

namespace tavrin::test {

// A signed-in session against the local back end whose prices step every
// 100 ms of virtual time (or at another rate), with the broker's markets loaded, the socket up
// and a shown window for the panels.
class MarketDashboardBackendFixture : public AccountBackendFixture {
protected:
    explicit MarketDashboardBackendFixture(int ticksPerSecond = 10)
        : AccountBackendFixture(marketTicking(ticksPerSecond))
    {
    }

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        startSignedInWithPages(QStringLiteral("10001"));
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()(); }));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        settle();
        AccountBackendFixture::TearDown();
    }

    // One step of the market, with what the socket then carries delivered.
    void step(std::chrono::milliseconds by = std::chrono::milliseconds(100))
    {
        clock.advanceBy(by);
        settle();
    }

    // Steps until the condition holds; false after a minute of market time.
    bool stepUntil(const std::function<bool()> &condition)
    {
        return stepClockUntil(clock, condition, [] { settle(); });
    }

    std::unique_ptr<QWidget> window;
};

} // namespace tavrin::test
