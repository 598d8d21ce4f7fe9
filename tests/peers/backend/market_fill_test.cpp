#include "app_api_session.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::at;

// Market orders on a moving venue: each fills at the quote of its moment
// (a buy at the ask, a sell at the bid), and the position, the fee record
// and the valuation show exactly that price.
class MarketFillTest : public ::testing::Test {
protected:
    const DemoInstrument &eth() { return *session.server().state().market.find(QStringLiteral("ETHUSDT")); }

    JsonObject placeMarketOrder(int side)
    {
        const QByteArray body = R"({"ticker":"ETHUSDT","orderType":0,"orderSide":)" + QByteArray::number(side)
                              + R"(,"qty":"2","coinType":100,"walletType":0,"price":"1","marginRate":10,)"
                                R"("stopLoss":null,"takeProfit":null,"marketType":2})";
        EXPECT_EQ(session.data(QStringLiteral("order/create-order"), body), JsonValue(true));
        const JsonArray items = at(session.data(QStringLiteral("order/get-holding-orders"),
                                                R"({"page":1,"pageSize":50,"query":{"coinType":100,"orderType":0}})"),
                                   QStringLiteral("items"))
                                    .toArray();
        const QString id = session.server().state().trading.positions().last().orderId;
        for (const JsonValue &item : items) {
            if (item.toObject().value(u"orderId") == JsonValue(id))
                return item.toObject();
        }
        ADD_FAILURE() << "the new position is not listed";
        return {};
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    test::AppApiSession session{test::AppApiSession::movingMarket()};
};

TEST_F(MarketFillTest, BuyFillsAtTheAskAndSellAtTheBidOfThatMoment)
{
    const Decimal seededAsk = eth().ask;
    clock.advanceBy(5s);
    ASSERT_NE(eth().ask, seededAsk) << "the venue moved";

    const QString ask = eth().ask.toString();
    const QString bidWhileBuying = eth().bid.toString();
    const JsonObject buy = placeMarketOrder(1);
    EXPECT_EQ(buy.value(u"price"), JsonValue(ask));
    const Decimal fee = eth().ask * Decimal::fromInt64(2) * Decimal::parse(QByteArrayView("0.0005"));
    EXPECT_EQ(buy.value(u"fee"), JsonValue(fee.toString()));
    EXPECT_EQ(session.server().state().trading.records().last().amount, -fee);
    // Valued at the bid: the spread is the whole loss of a fresh buy.
    EXPECT_EQ(buy.value(u"profit"),
              JsonValue(((Decimal::parse(bidWhileBuying) - eth().ask) * Decimal::fromInt64(2)).toString()));

    clock.advanceBy(3s);
    const QString bid = eth().bid.toString();
    ASSERT_NE(bid, bidWhileBuying);
    const JsonObject sell = placeMarketOrder(0);
    EXPECT_EQ(sell.value(u"price"), JsonValue(bid));
    EXPECT_EQ(session.server().state().trading.positions().last().price.toString(), bid);

    // The buy closes at the bid of its moment too.
    clock.advanceBy(1s);
    const QString closingBid = eth().bid.toString();
    const QByteArray buyId = buy.value(u"orderId").toString().toLatin1();
    EXPECT_EQ(session.data(QStringLiteral("order/close-order"), R"({"orderId":")" + buyId + R"(","qty":null})"),
              JsonValue(true));
    const JsonValue closed = at(session.data(QStringLiteral("order/trade-history"),
                                             R"({"page":1,"pageSize":1,"query":{"coinType":100}})"),
                                QStringLiteral("items.0"));
    EXPECT_EQ(at(closed, QStringLiteral("orderId")), JsonValue(QString::fromLatin1(buyId)));
    EXPECT_EQ(at(closed, QStringLiteral("closePrice")), JsonValue(closingBid));
}

} // namespace
} // namespace tavrin
