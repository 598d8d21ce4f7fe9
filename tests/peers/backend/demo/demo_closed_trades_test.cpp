/*
 * Drives the in-process demo backend through its JSON endpoints to check how two settings grow the
 * seeded account: demoClosedTrades for past trades and demoOpenPositions for open ones. The
 * helpers page through the trade history or read its profit total for one coin, where coinType 100
 * is usdt and 0 is usd. Expected figures come from comparing an enlarged session with a plain one
 * or from the known seed of three closed trades. The last test checks that cancelling an order
 * that is already filled or closed changes nothing.
 */
#include "../app_api_session.h"

#include "app/utils/decimal/decimal.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::at;

BackendSettings withClosedTrades(qint64 trades)
{
    BackendSettings settings = BackendSettings::inProcess();
    settings.demoClosedTrades = trades;
    return settings;
}

JsonArray historyPage(test::AppApiSession &session, qint64 coin, qint64 page, qint64 pageSize)
{
    const QByteArray body = QStringLiteral(R"({"page":%1,"pageSize":%2,"query":{"coinType":%3}})")
                                .arg(page)
                                .arg(pageSize)
                                .arg(coin)
                                .toUtf8();
    return at(session.data(QStringLiteral("order/trade-history"), body), QStringLiteral("items")).toArray();
}

// Reads pages of 100 until one comes back short, so 127 trades take two requests (100 + 27). A
// count that is an exact multiple of 100 costs one more request, which returns an empty page.
qint64 closedCount(test::AppApiSession &session, qint64 coin)
{
    qint64 count = 0;
    for (qint64 page = 1;; ++page) {
        const JsonArray items = historyPage(session, coin, page, 100);
        count += items.size();
        if (items.size() < 100)
            return count;
    }
}

Decimal totalProfit(test::AppApiSession &session, qint64 coin)
{
    const QByteArray body = QStringLiteral(R"({"coinType":%1})").arg(coin).toUtf8();
    return Decimal::parse(
        at(session.data(QStringLiteral("order/trade-history-stat"), body), QStringLiteral("totalProfile")).asString());
}

TEST(DemoClosedTrades, TheSettingAddsOlderClosedTradesInBothCoinsBehindTheThreeSeededOnes)
{
    test::AppApiSession three;
    test::AppApiSession many(withClosedTrades(250));
    EXPECT_EQ(closedCount(three, 100) + closedCount(three, 0), 3);
    const qint64 usdt = closedCount(many, 100);
    const qint64 usd = closedCount(many, 0);
    EXPECT_EQ(usdt + usd, 253);
    // The 250 added trades split evenly over the coins, 125 each, on top of two seeded usdt trades
    // and one seeded usd trade.
    EXPECT_EQ(usdt, 2 + 125);
    EXPECT_EQ(usd, 1 + 125);

    // Newest first: the seeded three lead, the older ones follow.
    EXPECT_EQ(historyPage(many, 100, 1, 100).at(0).toObject().value(u"ticker"), JsonValue("GBPUSD"));
    EXPECT_EQ(historyPage(many, 0, 1, 100).at(0).toObject().value(u"ticker"), JsonValue("SPY"));

    // Each older pair of one instrument gains and loses the same step.
    EXPECT_EQ(totalProfit(three, 100), Decimal::parse("125"));
    // Subtracting the plain session's total leaves just the profit of the added trades.
    const Decimal usdtProfit = totalProfit(many, 100) - totalProfit(three, 100);
    const Decimal usdProfit = totalProfit(many, 0) - totalProfit(three, 0);
    // An odd count of 125 cannot split wholly into cancelling pairs, so the remainder is bounded
    // by 10 either way instead of being compared with zero.
    for (const Decimal &added : {usdtProfit, usdProfit}) {
        EXPECT_LE(added, Decimal::parse("10")) << added.toString().toStdString();
        EXPECT_GE(added, Decimal::parse("-10")) << added.toString().toStdString();
    }

    // The wallet stays the ledger's sum.
    const JsonObject wallet = many.data(QStringLiteral("fund/get-spot-wallet")).toObject();
    const Decimal ledger = Decimal::parse(
        at(many.data(QStringLiteral("fund/get-wallet-record-stat"), R"({"coinType":100})"), QStringLiteral("totalProfile"))
            .asString());
    EXPECT_EQ(Decimal::parse(wallet.value(u"amount").asString()), ledger);
}

// A big book for the all-positions workspace: the setting adds small usdt
// positions with ids of their own, paged like the seeded ones.
TEST(DemoClosedTrades, TheOpenPositionsSettingHoldsABigBookInUsdt)
{
    BackendSettings settings = BackendSettings::inProcess();
    settings.demoOpenPositions = 998;
    test::AppApiSession big(settings);
    QSet<QString> ids;
    qint64 usdt = 0;
    // The 1001 expected rows fill ten pages and put one row on the eleventh. The bound of 19 pages
    // ends the loop even if no short page ever arrives.
    for (qint64 page = 1; page < 20; ++page) {
        const QByteArray body =
            QStringLiteral(R"({"page":%1,"pageSize":100,"query":{"coinType":100}})").arg(page).toUtf8();
        const JsonArray items = at(big.data(QStringLiteral("order/get-holding-orders"), body), QStringLiteral("items")).toArray();
        for (const JsonValue &item : items) {
            ids.insert(item.toObject().value(u"orderId").toString());
            const JsonValue type = item.toObject().value(u"orderType");
            // Only orderType 0 counts as an open position; the pending limit order in the same
            // listing has another type.
            usdt += type.isInteger() && type.asNumber().toInt64() == 0 ? 1 : 0;
        }
        if (items.size() < 100)
            break;
    }
    EXPECT_EQ(usdt, 2 + 998);
    // The set drops repeated ids, so a size of 1001 also proves that no two rows share one.
    EXPECT_EQ(ids.size(), usdt + 1) << "the pending limit order is listed too";
}

TEST(DemoClosedTrades, ACancelOfAFilledOrderAnswersFalseAndKeepsIt)
{
    test::AppApiSession session;
    const QByteArray body = R"({"page":1,"pageSize":50,"query":{"coinType":100,"orderType":0}})";
    const JsonArray positions = at(session.data(QStringLiteral("order/get-holding-orders"), body), QStringLiteral("items")).toArray();
    // The next lines read the first position, so an empty list has to end the test here.
    ASSERT_FALSE(positions.isEmpty());
    const QByteArray open = positions.at(0).toObject().value(u"orderId").asString().toLatin1();
    const QByteArray closed = historyPage(session, 100, 1, 10).at(0).toObject().value(u"orderId").asString().toLatin1();
    for (const QByteArray &orderId : {open, closed}) {
        // The refusal is a normal answer whose data is false, not an error status.
        EXPECT_EQ(session.data(QStringLiteral("order/cancel-order"), R"({"orderId":")" + orderId + R"("})"), JsonValue(false))
            << orderId.constData();
    }
    const JsonArray after = at(session.data(QStringLiteral("order/get-holding-orders"), body), QStringLiteral("items")).toArray();
    EXPECT_EQ(after.size(), positions.size());
    EXPECT_EQ(historyPage(session, 100, 1, 10).size(), 2);
}

} // namespace
} // namespace tavrin
