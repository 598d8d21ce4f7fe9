/*
 * Places one EURUSD order per table row on a freshly seeded account and checks whether fillCrossed
 * acts on it at the current quote. Prices are given as tick offsets and turned into limit, stop
 * and target prices around the bid or ask. A limit order that fills becomes a position, whereas a
 * stop or target that is hit moves an open position into the history. The market is never stepped,
 * so the outcome depends on the offsets alone.
 */
#include "backend/demo/demo_trading_account.h"

#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_market.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

constexpr qint64 nowMs = 1715000000000;

struct FillCase {
    const char *what;
    qint64 orderType;
    qint64 orderSide;
    // Ticks from the quote of the order's side (limit price), or from the
    // closing price (stop loss, take profit); none leaves it out.
    std::optional<int> limitTicks;
    std::optional<int> stopTicks;
    std::optional<int> targetTicks;
    // Whether the first fillCrossed call is expected to report the order.
    bool done;
};

TEST(DemoTradingFills, LimitOrdersAndStopsFillWhenTheQuoteCrossesThem)
{
    const FillCase cases[] = {
        {"buy limit above the ask", 1, 1, 1, {}, {}, true},
        {"buy limit below the ask", 1, 1, -100, {}, {}, false},
        {"sell limit below the bid", 1, 0, -1, {}, {}, true},
        {"sell limit above the bid", 1, 0, 100, {}, {}, false},
        {"buy stop above the bid", 0, 1, {}, 1, {}, true},
        {"buy stop and target around the bid", 0, 1, {}, -100, 100, false},
        {"buy target at the bid", 0, 1, {}, {}, 0, true},
        {"sell stop below the ask", 0, 0, {}, -1, {}, true},
        {"sell target above the ask", 0, 0, {}, {}, 1, true},
        {"sell stop and target around the ask", 0, 0, {}, 100, -100, false},
    };
    for (const FillCase &c : cases) {
        // Market and account are rebuilt for every row, so a fill in one case cannot change the
        // counts of the next.
        const DemoMarket market(7);
        DemoTradingAccount account = DemoTradingAccount::seeded(nowMs, market);
        const DemoInstrument &eurusd = *market.find(QStringLiteral("EURUSD"));
        const auto at = [&](const Decimal &base, int ticks) {
            return base + eurusd.tickSize() * Decimal::fromInt64(ticks);
        };
        // A buy opens at the ask and closes at the bid; a sell the other way.
        const Decimal opening = c.orderSide == 1 ? eurusd.ask : eurusd.bid;
        // Stops and targets are measured from the price at which the position would close. For a
        // buy, a stop 1 tick above the bid is already crossed and one 100 ticks below is not; a
        // target 0 ticks away shows that touching the price is enough.
        const Decimal closing = c.orderSide == 1 ? eurusd.bid : eurusd.ask;
        DemoOrderRequest request;
        request.ticker = eurusd.ticker;
        request.orderType = c.orderType;
        request.orderSide = c.orderSide;
        request.qty = Decimal::fromInt64(1);
        request.marginRate = DemoInstruments::leverages(eurusd.market).first();
        if (c.limitTicks)
            request.price = at(opening, *c.limitTicks);
        if (c.stopTicks)
            request.stopLoss = at(closing, *c.stopTicks);
        if (c.targetTicks)
            request.takeProfit = at(closing, *c.targetTicks);
        // The counts are taken before createOrder because the seeded account may already hold
        // positions and history.
        const qsizetype positions = account.positions().size();
        const qsizetype closed = account.history().size();
        const QString id = account.createOrder(request, nowMs);

        const QStringList done = account.fillCrossed(nowMs + 1000);
        EXPECT_EQ(done.contains(id), c.done) << c.what;
        // For a limit order the position count rises only on a fill. For orderType 0 the position
        // is opened by createOrder itself, so the history count shows the close.
        if (c.orderType == 1) {
            EXPECT_EQ(account.positions().size(), positions + (c.done ? 1 : 0)) << c.what;
            if (c.done) {
                // A limit order fills at its own limit price, even where the quote is better.
                EXPECT_EQ(account.positions().last().price, *request.price) << c.what;
            }
        } else {
            EXPECT_EQ(account.history().size(), closed + (c.done ? 1 : 0)) << c.what;
        }
        // With the quote unchanged, a second pass must find nothing: filled orders are not
        // reported twice and waiting ones keep waiting.
        EXPECT_TRUE(account.fillCrossed(nowMs + 2000).isEmpty()) << c.what;
    }
}

} // namespace
} // namespace tavrin
