/*
 * Tests the state behind a tape of quotes, from its subscription to the time texts of its rows.
 * Setting it up registers the instrument and listens on the event bus, matching quotes become rows
 * with the newest first, and disposing releases the registration. A virtual clock and a local
 * registry keep the tests apart from real time and real feeds. Time zones are changed for the
 * whole process, so each change is tied to a scope that undoes it.
 */
#include "app/modules/home/widgets/tape/controllers/quote_time_sales_state.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/date/time_zone_scope.h"
#include "app/utils/event_bus/event_bus.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Sets the process's time zone for one test and puts the old one back, as
// a change of the system's zone would, without telling the zone cache.
class PinnedTimeZone {
public:
    // Both members are read before the body overwrites the variable. The flag is needed because an
    // unset variable and an empty one read the same.
    explicit PinnedTimeZone(const char *zone) : previous_(qgetenv("TZ")), hadPrevious_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library take up the new value, since changing the variable alone need not
        // affect its local time.
        tzset();
    }
    // Restores what was found on construction. Nested objects therefore unwind in reverse, each
    // giving back the zone of the one before.
    ~PinnedTimeZone()
    {
        if (hadPrevious_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray previous_;
    bool hadPrevious_;
};

class QuoteTimeSalesStateTest : public ::testing::Test {
protected:
    // Counts the sync requests and offers depth for every market, so a missing depth subscription
    // shows the state's choice and not a limit of the market.
    QuoteFeedServices services()
    {
        QuoteFeedServices s;
        s.registry = &registry;
        s.syncSubscriptions = [this] { ++syncs; };
        s.marketHasDepth = [](MarketType) { return true; };
        return s;
    }

    // Builds a quote with a ticker, an ask price, a time in milliseconds and a market code. The
    // default code matches the forex instrument used in these tests.
    static MarketQuoteItem quote(const char *ticker, const char *ask, qint64 ms, qint64 code = 0)
    {
        MarketQuoteItem item;
        item.marketType = WireEnum<MarketTypeEnum>(code);
        item.ticker = QString::fromLatin1(ticker);
        item.ask = Decimal::parse(QString::fromLatin1(ask));
        item.time = ms;
        return item;
    }

    // Declared before its override, so it exists when the override takes it and is destroyed after
    // it.
    VirtualClock clock{1'700'000'000'000};
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    int syncs = 0;
};

TEST_F(QuoteTimeSalesStateTest, RegistersTheQuoteChannelOnlyAndReleasesOnDispose)
{
    QuoteTimeSalesState state({MarketType::forex, QStringLiteral("EURUSD")}, {}, services());
    state.setUp();
    // The prefix and a microsecond stamp no earlier than the clock's time.
    const QString owner = state.feed().ownerId();
    ASSERT_TRUE(owner.startsWith(QStringLiteral("quote-tape-")));
    // The prefix is 11 characters long and the rest is the number. The clock's 1'700'000'000'000
    // milliseconds are 1'700'000'000'000'000 microseconds.
    EXPECT_GE(owner.mid(11).toLongLong(), 1'700'000'000'000'000LL);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), QStringList{u"EURUSD"_s});
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forexDepth).isEmpty());
    EXPECT_EQ(syncs, 1);
    state.dispose();
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    // One sync for registering and one for releasing.
    EXPECT_EQ(syncs, 2);
}

TEST_F(QuoteTimeSalesStateTest, MatchingQuotesAddRowsAndCallBack)
{
    int changes = 0;
    QuoteTimeSalesState state({MarketType::forex, QStringLiteral("EURUSD")}, [&] { ++changes; }, services());
    state.setUp();
    eventBus().fire(MarketQuoteEvent(quote("EURUSD", "1.1", 1000)));
    eventBus().fire(MarketQuoteEvent(quote("EURUSD", "1.1", 1000))); // repeat
    eventBus().fire(MarketQuoteEvent(quote("EURUSD", "1.2", 900)));  // older
    // Same ticker and a newer time, but another market code, so it must be ignored.
    eventBus().fire(MarketQuoteEvent(quote("EURUSD", "1.3", 2000, 3)));
    eventBus().fire(MarketQuoteEvent(quote("USDJPY", "150", 2000)));
    // Accepted because the newest row so far is from 1000. The two ignored quotes stamped 2000
    // must not have moved that limit.
    eventBus().fire(MarketQuoteEvent(quote("EURUSD", "1.4", 2000)));
    clock.runPending();
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(state.tape().entries().size(), 2);
    // The newest row comes first and has number 2, so the ignored quotes used up no numbers.
    EXPECT_EQ(QuoteTimeSalesState::rowKey(state.tape().entries().constFirst()), QStringLiteral("quote-tape-2"));
}

TEST_F(QuoteTimeSalesStateTest, UpdateKeepsTheTapeForTheSameInstrumentOnly)
{
    QuoteTimeSalesState state({MarketType::forex, QStringLiteral("EURUSD")}, {}, services());
    state.setUp();
    ASSERT_TRUE(state.handleQuote(quote("EURUSD", "1.1", 1000)));
    // The same market and ticker, so the row stays and no further sync is asked for.
    state.update({MarketType::forex, QStringLiteral("EURUSD")});
    EXPECT_EQ(state.tape().entries().size(), 1);
    EXPECT_EQ(syncs, 1);
    // The ticker is unchanged, so the market alone makes this another instrument. The tape is
    // emptied and the registration moves from forex to spot.
    state.update({MarketType::spot, QStringLiteral("EURUSD")});
    EXPECT_TRUE(state.tape().entries().isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::spot), QStringList{u"EURUSD"_s});
    // Releasing the old instrument and registering the new one together cause a single sync.
    EXPECT_EQ(syncs, 2);
}

TEST_F(QuoteTimeSalesStateTest, TimeIsLocalAndZeroPadded)
{
    const qint64 lateUtc = QDateTime(QDate(2024, 5, 6), QTime(23, 59, 59), QTimeZone::utc()).toMSecsSinceEpoch();
    const qint64 early = QDateTime(QDate(2024, 5, 6), QTime(9, 5, 7), QTimeZone::utc()).toMSecsSinceEpoch();
    {
        test::TimeZoneScope zone("UTC0");
        EXPECT_EQ(QuoteTimeSalesState::timeText(lateUtc), QStringLiteral("23:59:59"));
        EXPECT_EQ(QuoteTimeSalesState::timeText(early), QStringLiteral("09:05:07"));
    }
    {
        // In this notation the sign is reversed, so -9 means nine hours ahead of UTC. 23:59:59
        // becomes 08:59:59 of the next day.
        test::TimeZoneScope zone("JST-9");
        EXPECT_EQ(QuoteTimeSalesState::timeText(lateUtc), QStringLiteral("08:59:59"));
    }
}

// The rows keep the quotes' instants; only their texts follow the zone,
// which may change under the running process without a notice.
TEST_F(QuoteTimeSalesStateTest, RowTimesFollowTheSystemZoneWhileInstantsStay)
{
    const qint64 first = QDateTime(QDate(2024, 5, 6), QTime(9, 5, 7), QTimeZone::utc()).toMSecsSinceEpoch();
    test::TimeZoneScope utc("UTC0");
    QuoteTimeSalesState state({MarketType::forex, QStringLiteral("EURUSD")}, {}, services());
    // Quotes are handed over directly, without setting the state up, as only the rows matter here.
    ASSERT_TRUE(state.handleQuote(quote("EURUSD", "1.1", first)));
    ASSERT_TRUE(state.handleQuote(quote("EURUSD", "1.2", first + 61'000)));
    // Formats the rows anew on each call, so it shows the zone in effect at that moment.
    const auto shown = [&] {
        QStringList texts;
        for (const QuoteTapeEntry &row : state.tape().entries())
            texts.append(QuoteTimeSalesState::timeText(row.time));
        return texts;
    };
    // 61 seconds after 09:05:07 is 09:06:08, and the later quote comes first.
    EXPECT_EQ(shown(), (QStringList{u"09:06:08"_s, u"09:05:07"_s}));

    PinnedTimeZone tokyo("JST-9");
    // The zone was changed without a notice, so the clock is moved on by a second before the texts
    // are read again.
    clock.advanceBy(std::chrono::seconds(1));
    EXPECT_EQ(shown(), (QStringList{u"18:06:08"_s, u"18:05:07"_s}));
    // The rule puts May in daylight time, four hours behind UTC, so 09:06:08 must read 05:06:08
    // and not 04:06:08.
    PinnedTimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    clock.advanceBy(std::chrono::seconds(1));
    EXPECT_EQ(shown(), (QStringList{u"05:06:08"_s, u"05:05:07"_s}));
    const QList<QuoteTapeEntry> rows = state.tape().entries();
    // After two changes of zone the stored times are still the ones the quotes came with.
    EXPECT_EQ(rows[0].time, first + 61'000);
    EXPECT_EQ(rows[1].time, first);
}

} // namespace
} // namespace tavrin
