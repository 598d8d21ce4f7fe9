/*
 * Feeds wallet snapshots and floating-profit pushes to AssetsTrendController under a clock set by
 * hand, and checks the recorded equity series, the visible range and the notifications. A refresh
 * takes a token from beginRefresh and hands it back with the snapshot; a push may come before,
 * between or after these. Time stands still unless a test moves the clock, so several calls in a
 * row share one millisecond. The Berlin zone fixes where the local day begins.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_controller.h"

#include "app/utils/clock/clock.h"
#include "app/utils/date/time_zone_scope.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_test_values.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::dec;
using test::texts;

// A clock the test sets, also backwards, as a user may set the system's.
class SettableClock final : public Clock {
public:
    explicit SettableClock(qint64 ms) : ms(ms) {}
    qint64 nowMs() const override { return ms; }
    // Both timer methods drop the callback and return an empty Timer, so nothing runs by itself
    // when a test moves the time.
    Timer singleShot(std::chrono::milliseconds, Callback) override { return {}; }
    Timer repeating(std::chrono::milliseconds, Callback) override { return {}; }
    qint64 ms;
};

// Keeps the amounts alone; a test that cares about the coin or the time of a point compares these
// separately.
QStringList equities(const QList<AssetsTrendPoint> &points)
{
    QStringList texts;
    for (const AssetsTrendPoint &p : points)
        texts << p.equity.amount().toString();
    return texts;
}

// Berlin, 2024-03-05 23:59:58.000 local to start with.
class AssetsTrendControllerTest : public ::testing::Test {
protected:
    // Two seconds before local midnight: an advance of three seconds in all already lies in the
    // next day.
    static constexpr qint64 startMs = 1709679598000;

    // The order of the members matters. The clock is built before the controller that gets its
    // address and outlives it, and the subscription, declared last, ends before the counter its
    // callback raises.
    test::TimeZoneScope zone{"Europe/Berlin"};
    SettableClock clock{startMs};
    AssetsTrendController trend{&clock};
    int notified = 0;
    Subscription counting = trend.subscribe([this] { ++notified; });

    // A whole refresh in one call. The token is taken while the arguments are evaluated, so no
    // push can fall between the start and the answer.
    void snapshot(const char *amount, const char *floatingPnl = "0", const char *number = "A1")
    {
        trend.acceptSnapshot(test::spotWallet(number, amount, floatingPnl), trend.beginRefresh());
    }
    // Sets the USDT float; the USD float of the same message is 0.
    void push(int usdt) { trend.acceptFloating(test::accountFloat(QByteArray::number(usdt))); }
    void advanceMs(qint64 ms) { clock.ms += ms; }
};

TEST_F(AssetsTrendControllerTest, EquityIsBalancePlusFloatingInTheWalletCoin)
{
    // 1000 + (-12.5) = 987.5.
    snapshot("1000", "-12.5");
    ASSERT_EQ(trend.points().size(), 1);
    EXPECT_EQ(trend.points().first().equity, Money(dec("987.5"), Coin(QStringLiteral("USDT"))));
    EXPECT_EQ(trend.points().first().timeMs, startMs);
    EXPECT_FALSE(trend.refreshing());
    EXPECT_EQ(notified, 2); // the refresh began, the snapshot came
}

TEST_F(AssetsTrendControllerTest, WithoutAWalletNumberNothingIsRecorded)
{
    // The empty wallet number makes the controller pass over the snapshot quietly: no point, but
    // no error text either.
    trend.acceptSnapshot(test::spotWallet("", "1000", "0"), trend.beginRefresh());
    EXPECT_TRUE(trend.points().isEmpty());
    EXPECT_FALSE(trend.errorText().has_value());
}

TEST_F(AssetsTrendControllerTest, TheFirstPointOfASecondStaysAndLaterOnesReplaceTheSecond)
{
    // The clock stands still up to the advance. The snapshot's 100 stays as the start of the
    // series, 101 is added after it, then 102 and 103 each replace the point before. One second
    // later 104 gets a place of its own.
    snapshot("100");
    push(1);
    EXPECT_EQ(equities(trend.points()), texts({"100", "101"}));
    push(2);
    push(3);
    EXPECT_EQ(equities(trend.points()), texts({"100", "103"}));
    advanceMs(1000);
    push(4);
    EXPECT_EQ(equities(trend.points()), texts({"100", "103", "104"}));
}

TEST_F(AssetsTrendControllerTest, TheSeriesKeepsItsStartAndTheNewestPoints)
{
    snapshot("0");
    // The snapshot is the first point, so one push fewer than the maximum fills the series
    // exactly. Each push has its own second, otherwise it would replace its predecessor and the
    // series would not grow.
    for (int i = 1; i < AssetsTrendController::maximumPoints; ++i) {
        advanceMs(1000);
        push(i);
    }
    ASSERT_EQ(trend.points().size(), AssetsTrendController::maximumPoints);
    // One point too many: the values 0, 1, 2 and on become 0, 2 and on. The start stays, and the
    // oldest point after it makes room.
    advanceMs(1000);
    push(4096);
    const QList<AssetsTrendPoint> points = trend.points();
    ASSERT_EQ(points.size(), AssetsTrendController::maximumPoints);
    EXPECT_EQ(points.at(0).equity.amount(), dec("0"));
    EXPECT_EQ(points.at(1).equity.amount(), dec("2"));
    EXPECT_EQ(points.last().equity.amount(), dec("4096"));
}

TEST_F(AssetsTrendControllerTest, AClockSetBackTakesTheLastTimeAndReplacesTheLastPoint)
{
    snapshot("100");
    advanceMs(5000);
    push(1);
    // A minute before the first point. The push takes the last point's time, start + 5000,
    // instead, so it falls into the same second and 102 replaces 101. The times in the series
    // never run backwards here.
    clock.ms = startMs - 60000;
    push(2);
    const QList<AssetsTrendPoint> points = trend.points();
    EXPECT_EQ(equities(points), texts({"100", "102"}));
    EXPECT_EQ(points.last().timeMs, startMs + 5000);
}

TEST_F(AssetsTrendControllerTest, APushDuringTheRefreshOutlivesTheSnapshotsOwnFloat)
{
    snapshot("100", "7");
    struct Case {
        const char *name;
        bool pushDuringRefresh;
        const char *number;
        const char *expected;
    };
    // The snapshot's balance is 200 and its own float 7, so 207 shows that its float was used and
    // 240 that the pushed 40 was. In the last case the push came while A1 was the wallet, and the
    // answer for B2 does not take it over.
    const Case cases[] = {
        {"no push: the snapshot's float", false, "A1", "207"},
        {"a push: its float stays", true, "A1", "240"},
        {"a push, another wallet: dropped", true, "B2", "207"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the series and the wallet of the case before; the clock simply runs on.
        trend.clear();
        snapshot("100", "7");
        advanceMs(2000);
        const int token = trend.beginRefresh();
        if (c.pushDuringRefresh)
            push(40);
        advanceMs(2000);
        trend.acceptSnapshot(test::spotWallet(c.number, "200", "7"), token);
        EXPECT_EQ(trend.points().last().equity.amount(), dec(c.expected));
    }
}

// Two refreshes that overlap, answered in either order: a snapshot whose
// token went stale keeps a push that came meanwhile; a snapshot whose token
// is still current brings its own floating profit, newer than any push.
TEST_F(AssetsTrendControllerTest, AnOverlappingRefreshsTokenKeepsOrDropsTheFloatOfAPush)
{
    struct Case {
        const char *name;
        const char *steps; // 1, 2: begin a refresh; p: a push of 40; a, b: the answer of refresh 1, 2; u: USD and back
        const char *expected; // the equity after each answer
    };
    // Traced for "1p2ba": the push of 40 comes between the two refreshes. Answer b holds the
    // current token, so it brings its own float, 300 + 7 = 307, and drops the push. Answer a comes
    // last with a stale token but finds no push to keep, so it gives 200 + 7 = 207.
    const Case cases[] = {
        {"answered at once: its own float", "1a", "207"},
        {"a push during it: the push stays", "1pa", "240"},
        {"a push, then the next refresh answers: its own float", "1p2ab", "240 307"},
        {"the earlier answers last: the current one dropped the push", "1p2ba", "307 207"},
        {"a push after both began outlives either answer", "12pba", "340 240"},
        {"the same, answered in order", "12pab", "240 340"},
        {"a coin round trip during it: no push to keep", "1ua", "207"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        trend.clear();
        snapshot("100", "7");
        int tokens[2] = {};
        QStringList after;
        for (const char *step = c.steps; *step; ++step) {
            // Each step lies in a new second, so the points of neighbouring steps do not replace
            // each other.
            advanceMs(1000);
            switch (*step) {
            case '1':
            case '2': tokens[*step - '1'] = trend.beginRefresh(); break;
            case 'p': push(40); break;
            case 'a':
            case 'b':
                // The balance tells which answer came, 200 for a and 300 for b, and the rest tells
                // whose float it has: 7 is the snapshot's, 40 the push's. The letters a and b
                // index the tokens as the digits 1 and 2 do.
                trend.acceptSnapshot(test::spotWallet("A1", *step == 'a' ? "200" : "300", "7"), tokens[*step - 'a']);
                after << trend.points().last().equity.amount().toString();
                break;
            case 'u':
                trend.selectAccount(CoinType::usd);
                trend.selectAccount(CoinType::usdt);
                break;
            }
        }
        EXPECT_EQ(after.join(QLatin1Char(' ')), QString::fromLatin1(c.expected));
    }
}

TEST_F(AssetsTrendControllerTest, EachCoinKeepsItsCurveAcrossASwitch)
{
    snapshot("100");
    advanceMs(1000);
    push(1);
    trend.selectAccount(CoinType::usd);
    EXPECT_TRUE(trend.points().isEmpty());
    // With USD selected the same wallet is read through its USD pair: 50 + 5 = 55, not the USDT
    // balance of 100.
    trend.acceptSnapshot(test::spotWallet("A1", "100", "0", "50", "5"), trend.beginRefresh());
    EXPECT_EQ(trend.points().first().equity, Money(dec("55"), Coin(QStringLiteral("USD"))));
    trend.selectAccount(CoinType::usdt);
    advanceMs(1000);
    // 100 + 3 = 103 goes behind the 100 and 101 recorded before the switch.
    snapshot("100", "3");
    EXPECT_EQ(equities(trend.points()), texts({"100", "101", "103"}));
}

TEST_F(AssetsTrendControllerTest, OnlyChangesOfCoinAndRangeNotify)
{
    // These two are the values the controller starts with, so choosing them again is no change.
    trend.selectAccount(CoinType::usdt);
    trend.selectRange(AssetsTrendRange::all);
    EXPECT_EQ(notified, 0);
    trend.selectRange(AssetsTrendRange::hour);
    trend.failRefresh();
    // One for the new range and one for the failed refresh.
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(trend.errorText(), QStringLiteral("资产数据暂时不可用"));
}

TEST_F(AssetsTrendControllerTest, RangesCountFromLocalMidnightAndTheLastHourNow)
{
    snapshot("100"); // 23:59:58
    advanceMs(1000);
    push(1); // 23:59:59
    advanceMs(2000);
    push(2); // 00:00:01 the next day
    trend.selectRange(AssetsTrendRange::today);
    // The day began two seconds after the first point, which leaves 100 and 101 in yesterday.
    EXPECT_EQ(equities(trend.visiblePoints()), texts({"102"}));
    trend.selectRange(AssetsTrendRange::hour);
    EXPECT_EQ(trend.visiblePoints().size(), 3);
    // At 00:59:58 the first point lies exactly one hour back, then beyond.
    advanceMs(3600 * 1000 - 3000);
    // The visible points depend on the clock at the moment of the call: nothing was pushed since
    // the last check. A point exactly 3600000 ms old still belongs to the hour.
    EXPECT_EQ(trend.visiblePoints().size(), 3);
    // Now the first point is 3600001 ms old and drops out; the other two are younger by one and
    // three seconds.
    advanceMs(1);
    EXPECT_EQ(equities(trend.visiblePoints()), texts({"101", "102"}));
    trend.selectRange(AssetsTrendRange::all);
    EXPECT_EQ(trend.visiblePoints().size(), 3);
}

TEST_F(AssetsTrendControllerTest, ClearForgetsEverySeries)
{
    snapshot("100");
    trend.clear();
    EXPECT_TRUE(trend.points().isEmpty());
    push(1); // no snapshot: no key
    EXPECT_TRUE(trend.points().isEmpty());
}

} // namespace
} // namespace tavrin
