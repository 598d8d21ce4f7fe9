/*
 * Reads a demo account over its API on virtual time and checks two things: the coin list,
 * including a coin switched off and on again, and the trades closed in the last six hours for two
 * coin types. The fixture starts a session with the demo trading day switched on; each test then
 * asks the endpoints and compares single fields or lists built from the rows.
 */
#include "app_api_session.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QSet>

namespace tavrin {
namespace {

using test::at;

BackendSettings withTradingDay()
{
    BackendSettings settings = BackendSettings::inProcess();
    settings.demoTradingDay = true;
    return settings;
}

// What the run monitor reads of the account: the supported coins with
// their status and nickname, and a day of closed trades.
class MonitorDayTest : public ::testing::Test {
protected:
    // Members are built in this order, so the override is in place before the session is built and
    // is lifted only after the session is gone.
    VirtualClock clock;
    Clock::Override useClock{clock};
    test::AppApiSession session{withTradingDay()};
};

TEST_F(MonitorDayTest, SupportedCoinsCarryStatusAndNicknameAndATestCanDisableOne)
{
    JsonValue coins = session.data(QStringLiteral("public/get-support-coin"));
    EXPECT_EQ(at(coins, QStringLiteral("usd.status")), JsonValue(true));
    EXPECT_EQ(at(coins, QStringLiteral("usd.nickname")), JsonValue(QStringLiteral("USD")));
    EXPECT_EQ(at(coins, QStringLiteral("usdt.nickname")), JsonValue(QStringLiteral("USDT")));
    session.server().setCoinSupported(QStringLiteral("usd"), false);
    coins = session.data(QStringLiteral("public/get-support-coin"));
    EXPECT_EQ(at(coins, QStringLiteral("usd.status")), JsonValue(false));
    EXPECT_EQ(at(coins, QStringLiteral("usdt.status")), JsonValue(true));
    session.server().setCoinSupported(QStringLiteral("usd"), true);
    EXPECT_EQ(at(session.data(QStringLiteral("public/get-support-coin")), QStringLiteral("usd.status")), JsonValue(true));
}

TEST_F(MonitorDayTest, TheLastHoursHoldClosesOfBothCoinsAndAPartialClose)
{
    const qint64 now = clock.nowMs();
    // Six hours are 21,600,000 ms; the same bound goes into the query and into the check of each
    // close time.
    const QByteArray since = QByteArray::number(now - 6 * 3'600'000);
    struct Case {
        qint64 coin;
        QStringList closes; // ticker and quantity, newest first
    };
    for (const Case &c : {Case{100, {QStringLiteral("BTCUSDT 0.2"), QStringLiteral("EURUSD 2000"), QStringLiteral("EURUSD 1000")}},
                          Case{0, {QStringLiteral("AAPL 5")}}}) {
        const JsonValue page = session.data(QStringLiteral("order/trade-history"),
                                            R"({"page":1,"pageSize":100,"query":{"coinType":)" + QByteArray::number(c.coin)
                                                + R"(,"startTime":)" + since + "}}");
        QStringList closes;
        QSet<QString> ids;
        for (const JsonValue &item : at(page, QStringLiteral("items")).asArray()) {
            // An unreadable close time becomes 0, which fails the lower bound below instead of
            // passing unseen.
            const qint64 closed = at(item, QStringLiteral("gmtClose")).asNumber().toInt64().value_or(0);
            EXPECT_GT(closed, now - 6 * 3'600'000);
            EXPECT_LT(closed, now);
            closes << at(item, QStringLiteral("ticker")).toString() + u' ' + at(item, QStringLiteral("closeQty")).toString();
            ids.insert(at(item, QStringLiteral("orderId")).toString());
        }
        EXPECT_EQ(closes, c.closes) << c.coin;
        // For coin type 100 three rows must yield two ids, because the set folds the parts of one
        // order together.
        EXPECT_EQ(ids.size(), c.coin == 100 ? 2 : 1) << "the two parts of a close share the order's id";
    }
    // The wallet lists both coins.
    const JsonValue wallet = session.data(QStringLiteral("fund/get-spot-wallet"));
    EXPECT_TRUE(at(wallet, QStringLiteral("amount")).isString());
    EXPECT_TRUE(at(wallet, QStringLiteral("usdAmount")).isString());
}

} // namespace
} // namespace tavrin
