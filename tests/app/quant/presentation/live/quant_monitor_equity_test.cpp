/*
 * Drives an equity series through a fake account and checks the points, returns and drawdown it
 * derives. A test calls the fixture's read(), which sets clock and account and then notifies; the
 * series pulls both through its callbacks and in turn raises the fixture's counter. The table test
 * pins the arithmetic. The later ones pin when a listener is told, how the 4096-point cap treats
 * the base, and what a wallet change, an account that is not ready and dispose() do.
 */
#include "app/quant/presentation/live/quant_monitor_equity.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTime>

#include <memory>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// Epoch milliseconds of a local time on 6 May 2024 (or the day after).
qint64 at(int hour, int minute, int second, int ms = 0, int dayOffset = 0)
{
    return QDateTime(QDate(2024, 5, 6).addDays(dayOffset), QTime(hour, minute, second, ms)).toMSecsSinceEpoch();
}

// The account monitor as the curve sees it: each reading is a change.
class EquityCurve {
public:
    EquityCurve()
    {
        // The callbacks hold `this`, so the fixture has to stay where it was built: a move would
        // leave them reading the old object.
        equity = std::make_unique<QuantMonitorEquity>(QuantMonitorEquity::Options{
            .read = [this] { return account; },
            .follow = [this](std::function<void()> listener) { return changes.subscribe(std::move(listener)); },
            .nowMs = [this] { return nowMs; }});
        heard = equity->subscribe([this] { ++notified; });
    }
    void read(qint64 time, std::optional<const char *> value, const char *wallet = "W1", bool ready = true)
    {
        // Clock and account are set before the notification because the series reads them in
        // response to it; notifying first would record the previous reading.
        nowMs = time;
        account = {ready, QString::fromUtf8(wallet), 100, value ? std::optional<Decimal>(dec(*value)) : std::nullopt};
        changes.notify();
    }
    QStringList equities() const
    {
        QStringList list;
        for (const QuantMonitorEquityPoint &point : equity->points())
            list << point.equity.toString();
        return list;
    }

    QuantMonitorEquityAccount account;
    qint64 nowMs = 0;
    ListenerList<> changes;
    // Declared after the account, clock and listener list its callbacks use, so it is destroyed
    // before them; `heard`, declared last, lets go of the series first.
    std::unique_ptr<QuantMonitorEquity> equity;
    int notified = 0;
    Subscription heard;
};

// A missing value prints as "none", so a case can tell "no return" from a return of 0.
QString text(const std::optional<Decimal> &value)
{
    return value ? value->toString() : QStringLiteral("none");
}

struct Reading {
    qint64 time;
    const char *equity;
};

// The first reading needs an equity: the checks take the start time from readings.front() and call
// back() on the resulting points.
struct SeriesCase {
    const char *name;
    std::vector<Reading> readings;
    std::vector<const char *> equities;
    // Counted from the first reading, even if its point was overwritten: in the opening case the
    // only point holds 110, yet 110 / 100 - 1 gives 0.1.
    const char *lastReturn;
    // Counted from the first reading of the local day: after midnight the base is 120, so 132
    // gives 0.1 here while the whole series gives 132 / 100 - 1 = 0.32.
    const char *lastDayReturn;
    // The largest fall from a peak, as a share of that peak: (100 - 90) / 100 = 0.1, which the
    // later rise to 120 does not undo.
    const char *drawdown;
};

TEST(QuantMonitorEquity, ReadingsBecomeOnePointPerSecondWithReturnsAndDrawdown)
{
    const std::vector<SeriesCase> cases = {
        {"two readings in one second: one point with the later values",
         {{at(12, 0, 0, 100), "100"}, {at(12, 0, 0, 900), "110"}}, {"110"}, "0.1", "0.1", "0"},
        {"12:00:00.900 and 12:00:01.100 are two seconds",
         {{at(12, 0, 0, 900), "100"}, {at(12, 0, 1, 100), "101"}}, {"100", "101"}, "0.01", "0.01", "0"},
        {"100, 90, 120: the drawdown of the fall stays",
         {{at(12, 0, 0), "100"}, {at(12, 0, 1), "90"}, {at(12, 0, 2), "120"}}, {"100", "90", "120"}, "0.2", "0.2",
         "0.1"},
        {"a return without a finite expansion is cut at 12 places",
         {{at(12, 0, 0), "3"}, {at(12, 0, 1), "100"}}, {"3", "100"}, "32.333333333333", "32.333333333333", "0"},
        {"a start at zero has no returns", {{at(12, 0, 0), "0"}, {at(12, 0, 1), "5"}}, {"0", "5"}, "none", "none", "0"},
        {"after midnight the first reading starts the day",
         {{at(23, 59, 59), "100"}, {at(0, 0, 1, 0, 1), "120"}, {at(0, 0, 2, 0, 1), "132"}}, {"100", "120", "132"},
         "0.32", "0.1", "0"},
        {"a clock set back a minute joins the newest point",
         {{at(12, 0, 0), "100"}, {at(12, 0, 5), "101"}, {at(11, 59, 5), "102"}}, {"100", "102"}, "0.02", "0.02", "0"},
        {"a missing equity records nothing", {{at(12, 0, 0), "100"}, {at(12, 0, 1), nullptr}}, {"100"}, "0", "0", "0"},
    };
    for (const SeriesCase &c : cases) {
        EquityCurve curve;
        int expectedNotices = 0;
        for (const Reading &reading : c.readings) {
            curve.read(reading.time, reading.equity ? std::optional<const char *>(reading.equity) : std::nullopt);
            // One notice per reading with an equity. The count holds because no case repeats a
            // value within one second, which would be silent.
            expectedNotices += reading.equity ? 1 : 0;
        }
        QStringList expected;
        for (const char *value : c.equities)
            expected << QString::fromUtf8(value);
        EXPECT_EQ(curve.equities(), expected) << c.name;
        EXPECT_EQ(text(curve.equity->returnRatio()), QString::fromUtf8(c.lastReturn)) << c.name;
        EXPECT_EQ(text(curve.equity->points().back().dayReturnRatio), QString::fromUtf8(c.lastDayReturn)) << c.name;
        EXPECT_EQ(text(curve.equity->maxDrawdown()), QString::fromUtf8(c.drawdown)) << c.name;
        EXPECT_EQ(curve.notified, expectedNotices) << c.name;
        EXPECT_EQ(curve.equity->startTime(), QDateTime::fromMSecsSinceEpoch(c.readings.front().time)) << c.name;
    }
}

// Most changes of the account (a position's profit, an order) leave its
// equity as it was: within the newest point's second they are not told.
TEST(QuantMonitorEquity, AnUnchangedEquityInTheSameSecondIsNotToldAgain)
{
    EquityCurve curve;
    curve.read(at(12, 0, 0, 100), "100");
    curve.read(at(12, 0, 0, 400), "100");
    curve.read(at(12, 0, 0, 700), "100");
    EXPECT_EQ(curve.notified, 1);
    curve.read(at(12, 0, 0, 900), "101");
    curve.read(at(12, 0, 1, 0), "101"); // a new second is a new point
    // One notice for the first 100, one for the change to 101, one for the new second although its
    // equity is the same.
    EXPECT_EQ(curve.notified, 3);
    EXPECT_EQ(curve.equities(), (QStringList{u"101"_s, u"101"_s}));
}

TEST(QuantMonitorEquity, TheSeriesKeeps4096PointsAndItsFirstReadingAsTheBase)
{
    EquityCurve curve;
    curve.read(at(0, 0, 0), "100");
    // With the reading at second 0 this makes 4097 points, one over the cap, so the oldest is
    // dropped and the front is second 1. The return still uses the dropped 100: 150 / 100 - 1 =
    // 0.5.
    for (int n = 1; n <= 4096; ++n)
        curve.read(at(0, 0, 0) + n * 1000, n == 4096 ? "150" : "101");
    ASSERT_EQ(curve.equity->points().size(), 4096);
    EXPECT_EQ(curve.equity->points().front().time, QDateTime::fromMSecsSinceEpoch(at(0, 0, 1)));
    EXPECT_EQ(text(curve.equity->returnRatio()), QStringLiteral("0.5"));
    EXPECT_EQ(curve.equity->startTime(), QDateTime::fromMSecsSinceEpoch(at(0, 0, 0)));
}

TEST(QuantMonitorEquity, AnotherWalletRestartsTheSeriesAndAnAccountNotReadyEmptiesIt)
{
    EquityCurve curve;
    curve.read(at(12, 0, 0), "100");
    curve.read(at(12, 0, 1), "80");
    curve.read(at(12, 0, 2), "50", "W2");
    EXPECT_EQ(curve.equities(), QStringList({QStringLiteral("50")}));
    // W1 had fallen from 100 to 80; a drawdown of 0 shows that neither its peak nor its base
    // carries over to W2.
    EXPECT_EQ(text(curve.equity->maxDrawdown()), QStringLiteral("0"));
    EXPECT_EQ(text(curve.equity->returnRatio()), QStringLiteral("0"));

    curve.notified = 0;
    curve.read(at(12, 0, 3), "60", "W2", false);
    EXPECT_TRUE(curve.equity->points().isEmpty());
    EXPECT_FALSE(curve.equity->startTime());
    EXPECT_FALSE(curve.equity->maxDrawdown());
    EXPECT_EQ(curve.notified, 1) << "the reset is told";
    curve.read(at(12, 0, 4), "60", "W2", false);
    EXPECT_EQ(curve.notified, 1) << "still not ready: nothing";

    // The next reading is from a ready account again, so it is dispose() that keeps the series
    // empty and silent.
    curve.equity->dispose();
    curve.read(at(12, 0, 5), "70", "W2");
    EXPECT_TRUE(curve.equity->points().isEmpty());
    EXPECT_EQ(curve.notified, 1);
}

} // namespace
} // namespace tavrin
