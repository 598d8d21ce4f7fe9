#include "app/modules/home/widgets/tape/quote_time_sales.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

MarketQuoteItem goldQuote(int step)
{
    MarketQuoteItem item;
    item.marketType = WireEnum<MarketTypeEnum>(1);
    item.ticker = QStringLiteral("XAUUSD");
    item.ask = Decimal::fromInt64(2300 + step);
    item.time = 1'700'000'000'000 + 1000 * step;
    return item;
}

// A gold tape on the virtual clock, 240 by 300.
class QuoteTimeSalesTest : public ::testing::Test {
protected:
    QuoteTimeSalesTest() { tape.resize(240, 300); }

    VirtualClock clock{1'700'000'000'000};
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    QuoteFeedServices services = [this] {
        QuoteFeedServices made;
        made.registry = &registry;
        made.syncSubscriptions = [] {};
        return made;
    }();
    QuoteTimeSales tape{{MarketType::spot, QStringLiteral("XAUUSD")}, nullptr, services};
};

TEST_F(QuoteTimeSalesTest, KeepsEveryDistinctQuoteUpToSixtyFourAndTheTapeAcrossTheSameInstrument)
{
    EXPECT_DOUBLE_EQ(tape.rowHeight(), 24);

    for (int i = 0; i < 70; ++i) {
        MarketQuoteItem item = goldQuote(i);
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

// Each trade moves every line of the tape down one and repaints them all:
// a line's texts are shaped once, so a new trade shapes only its own.
TEST_F(QuoteTimeSalesTest, ANewTradeShapesOnlyTheTextsOfItsOwnLine)
{
    for (int i = 0; i < 20; ++i)
        eventBus().fire(MarketQuoteEvent(goldQuote(i)));
    clock.runPending();
    const qsizetype beforeFirstPaint = shapedLinesShaped();
    tape.grab();
    // The header and at least the lines in sight, two texts each.
    EXPECT_GE(shapedLinesShaped() - beforeFirstPaint, 2 + 2 * 10);
    tape.grab();
    const qsizetype beforeTrade = shapedLinesShaped();
    eventBus().fire(MarketQuoteEvent(goldQuote(20)));
    clock.runPending();
    tape.grab();
    EXPECT_LE(shapedLinesShaped() - beforeTrade, 2);
}

} // namespace
} // namespace tavrin
