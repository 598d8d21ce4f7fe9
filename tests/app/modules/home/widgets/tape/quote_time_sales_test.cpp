#include "app/modules/home/widgets/tape/quote_time_sales.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(QuoteTimeSalesTest, KeepsEveryDistinctQuoteUpToSixtyFourAndTheTapeAcrossTheSameInstrument)
{
    VirtualClock clock{1'700'000'000'000};
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    QuoteFeedServices services;
    services.registry = &registry;
    services.syncSubscriptions = [] {};
    QuoteTimeSales tape({MarketType::spot, QStringLiteral("XAUUSD")}, nullptr, services);
    tape.resize(240, 300);
    EXPECT_DOUBLE_EQ(tape.rowHeight(), 24);

    for (int i = 0; i < 70; ++i) {
        MarketQuoteItem item;
        item.marketType = WireEnum<MarketTypeEnum>(1);
        item.ticker = QStringLiteral("XAUUSD");
        item.ask = Decimal::fromInt64(2300 + i);
        item.time = 1'700'000'000'000 + i;
        eventBus().fire(MarketQuoteEvent(item));
    }
    clock.runPending();
    EXPECT_EQ(tape.state().tape().sequence(), 70);
    EXPECT_EQ(tape.state().tape().entries().size(), 64);
    tape.setInstrument({MarketType::spot, QStringLiteral("XAUUSD")});
    EXPECT_EQ(tape.state().tape().entries().size(), 64);
    tape.setInstrument({MarketType::spot, QStringLiteral("XAGUSD")});
    EXPECT_TRUE(tape.state().tape().entries().isEmpty());
}

} // namespace
} // namespace tavrin
