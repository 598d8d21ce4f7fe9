#include "app/modules/home/controllers/top_navigation_state.h"

#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>

#include <memory>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

// The bar's state over its own bus, with a ping stand-in that prints the
// reply it is given (or never ends).
class TopNavigationStateTest : public ::testing::Test {
protected:
    // Returns a state that hasn't been started, so a test can look at it first or call a single
    // probe itself. The services point back into the fixture, so the state mustn't outlive it.
    std::unique_ptr<TopNavigationState> makeState(QString origin = QStringLiteral("https://api.example.com"))
    {
        TopNavigationState::Services services;
        services.apiOrigin = [origin] { return origin; };
        services.bus = &bus;
        // Reads `standIn` when a probe starts, not when the state is made, so a test can change
        // the reply between two probes. The program asked for is recorded but not run.
        services.startProcess = [this](const QString &program, const QStringList &) {
            programs.push_back(program);
            lastProcess = IcmpLatencyProbe::startProgram(standIn.program, standIn.arguments);
            return lastProcess;
        };
        return std::make_unique<TopNavigationState>(std::move(services));
    }

    void replies(const QString &line) { standIn = {QStringLiteral("/bin/echo"), {line}}; }
    // Sleeps far longer than a test needs, so a probe ends by timing out or being killed.
    void neverEnds() { standIn = {QStringLiteral("/bin/sleep"), {QStringLiteral("30")}}; }

    static qint64 utcMs(int y, int mo, int d, int h, int mi, int s)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toMSecsSinceEpoch();
    }

    // Noon of a fixed day: the "today" against which quotes are dated.
    VirtualClock clock{utcMs(2024, 3, 5, 12, 0, 0)};
    // Declared after the clock, so it is destroyed first and doesn't outlast the clock it refers
    // to.
    Clock::Override clockOverride{clock};
    EventBus bus;
    IcmpLatencyProbe::CommandLine standIn{QStringLiteral("/bin/echo"), {QStringLiteral("time=42 ms")}};
    // One entry per process started, so its size counts the probes.
    std::vector<QString> programs;
    std::shared_ptr<QProcess> lastProcess;
};

TEST_F(TopNavigationStateTest, LatencyColoursFollowTheThresholdsAndTheMutedColourBeforeTheFirstProbe)
{
    struct Case {
        LatencyReading reading;
        QRgb dark;
        QRgb light;
        const char *text;
    };
    // The colour goes by the exact latency and the text by the rounded one: 100 and 100.4 both
    // read "100 ms" but fall in different bands. Upper limits belong to the better band. A probe
    // without an answer gets the same red as the slowest band, and the theme matters just before
    // the first probe.
    const Case cases[] = {
        {{false, std::nullopt}, 0xFF95A4B5, 0xFF657589, "— ms"},
        {{true, std::nullopt}, 0xFFFF414A, 0xFFFF414A, "— ms"},
        {{true, IcmpLatency(0.3, true)}, 0xFF00D890, 0xFF00D890, "<0 ms"},
        {{true, IcmpLatency(100, false)}, 0xFF00D890, 0xFF00D890, "100 ms"},
        {{true, IcmpLatency(100.4, false)}, 0xFF00A96B, 0xFF00A96B, "100 ms"},
        {{true, IcmpLatency(200, false)}, 0xFF00A96B, 0xFF00A96B, "200 ms"},
        {{true, IcmpLatency(200.5, false)}, 0xFFFF9298, 0xFFFF9298, "201 ms"},
        {{true, IcmpLatency(500, false)}, 0xFFFF9298, 0xFFFF9298, "500 ms"},
        {{true, IcmpLatency(500.2, false)}, 0xFFFF414A, 0xFFFF414A, "500 ms"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TopNavigationState::latencyColor(c.reading, true), c.dark);
        EXPECT_EQ(TopNavigationState::latencyColor(c.reading, false), c.light);
        EXPECT_EQ(TopNavigationState::latencyText(c.reading), QString::fromUtf8(c.text));
    }
}

TEST_F(TopNavigationStateTest, TooltipNamesTheApiHostOrNothing)
{
    EXPECT_EQ(TopNavigationState::latencyTooltip(QStringLiteral("https://api.example.com:8443/app")),
              QStringLiteral("ICMP · api.example.com"));
    // Text that yields no host leaves the prefix alone instead of showing the raw input.
    EXPECT_EQ(TopNavigationState::latencyTooltip(QStringLiteral("::not a url")), QStringLiteral("ICMP · "));
    EXPECT_EQ(TopNavigationState::latencyTooltip(QString()), QStringLiteral("ICMP · "));
}

TEST_F(TopNavigationStateTest, QuoteFreshnessNeverMovesBackAndDatesQuotesOfAnotherDay)
{
    const auto state = makeState();
    const QString last = fullDesktopText(QStringLiteral("最后报价"));
    EXPECT_EQ(state->lastQuoteLabel(), fullDesktopText(QStringLiteral("等待行情")));

    struct Step {
        qint64 quoteMs;
        const char *shown;
    };
    // The steps share one state, so each row depends on those before it. The first is accepted
    // although it is a day old, because nothing newer has been seen; the fifth, from that same
    // day, is refused.
    const Step steps[] = {
        {utcMs(2024, 3, 4, 23, 59, 58), "03-04 23:59:58"}, // yesterday
        {utcMs(2024, 3, 5, 9, 5, 7), "09:05:07"},          // today: the time only
        {utcMs(2024, 3, 5, 9, 5, 6), "09:05:07"},          // earlier: ignored
        {utcMs(2024, 3, 5, 9, 5, 7), "09:05:07"},          // the same: ignored
        {utcMs(2024, 3, 4, 8, 0, 0), "09:05:07"},          // a day back: ignored
        {utcMs(2024, 3, 5, 11, 0, 1), "11:00:01"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.shown);
        state->onMarketQuote(step.quoteMs);
        EXPECT_EQ(state->lastQuoteLabel(), last + u' ' + QString::fromLatin1(step.shown));
    }
}

TEST_F(TopNavigationStateTest, QuotesOfTheBusCountAfterStartAndNotAfterDispose)
{
    const auto state = makeState();
    state->start();
    bus.fire(MarketQuoteEvent(MarketQuoteItem{.time = utcMs(2024, 3, 5, 10, 0, 0)}));
    // The virtual clock doesn't run by itself, so its pending work is run before the state is
    // read.
    clock.runPending();
    ASSERT_TRUE(state->lastQuoteAt()());
    EXPECT_EQ(*state->lastQuoteAt()(), utcMs(2024, 3, 5, 10, 0, 0));

    state->dispose();
    // This quote is newer and would pass the freshness rule, so the unchanged time below is due to
    // `dispose` alone.
    bus.fire(MarketQuoteEvent(MarketQuoteItem{.time = utcMs(2024, 3, 5, 11, 0, 0)}));
    clock.runPending();
    EXPECT_EQ(*state->lastQuoteAt()(), utcMs(2024, 3, 5, 10, 0, 0));
}

TEST_F(TopNavigationStateTest, ProbesAtStartAndEveryTenSecondsKeepingTheLastAnswerUntilTheNext)
{
    replies(QStringLiteral("64 bytes from h: icmp_seq=1 ttl=64 time=100.4 ms"));
    const auto state = makeState();
    state->start();
    // `start` doesn't wait for the ping, so there is no reading yet.
    EXPECT_FALSE(state->latency()().measured);
    ASSERT_TRUE(waitUntil([&] { return state->latency()().measured; }));
    ASSERT_TRUE(state->latency()().latency);
    EXPECT_EQ(state->latency()().latency->label(), QStringLiteral("100 ms"));
    EXPECT_EQ(programs.size(), 1u);

    // The next probe fails: its answer clears the reading.
    replies(QStringLiteral("no time here"));
    // One millisecond short of the interval starts nothing; the next one completes ten seconds and
    // starts the second probe.
    clock.advanceBy(9999ms);
    EXPECT_EQ(programs.size(), 1u);
    clock.advanceBy(1ms);
    EXPECT_EQ(programs.size(), 2u);
    ASSERT_TRUE(waitUntil([&] { return !state->latency()().latency; }));
    // A failed probe still counts as measured, which sets "no answer" apart from "not asked yet".
    EXPECT_TRUE(state->latency()().measured);
}

TEST_F(TopNavigationStateTest, OneProbeAtATimeAndATimeOutGivesNoResult)
{
    neverEnds();
    const auto state = makeState();
    state->start();
    // The process starts in real time, so wait until it runs before stepping the clock towards the
    // timeout.
    ASSERT_TRUE(waitUntil([&] { return lastProcess && lastProcess->state() == QProcess::Running; }));
    EXPECT_TRUE(state->measuring());
    // Asked again while the ping runs: nothing starts.
    runTask(state->measureIcmpLatency());
    EXPECT_EQ(programs.size(), 1u);

    // The timeout follows the virtual clock, so no real waiting is needed, and the reading is
    // settled as soon as the clock has advanced.
    clock.advanceBy(TopNavigationState::probeTimeout);
    EXPECT_TRUE(state->latency()().measured);
    EXPECT_FALSE(state->latency()().latency);
    EXPECT_FALSE(state->measuring());
}

TEST_F(TopNavigationStateTest, OriginsThatMayNotBePingedStartNothingAndShowNoResult)
{
    // In turn: a scheme that isn't accepted, a host starting with a hyphen, which a command-line
    // program could take for an option, text that isn't an address, and nothing at all. Each gives
    // the same reading as a failed probe.
    for (const char *origin : {"ftp://api.example.com", "https://-oProxyCommand=x", "not a url", ""}) {
        SCOPED_TRACE(origin);
        const auto state = makeState(QString::fromUtf8(origin));
        runTask(state->measureIcmpLatency());
        EXPECT_EQ(state->latency()(), (LatencyReading{true, std::nullopt}));
        EXPECT_EQ(TopNavigationState::latencyColor(state->latency()(), true), 0xFFFF414Au);
    }
    // The list is shared by the four states, so one check after the loop covers them all.
    EXPECT_TRUE(programs.empty());
}

TEST_F(TopNavigationStateTest, AnAnswerAfterDisposeIsDroppedAndThePingKilled)
{
    neverEnds();
    const auto state = makeState();
    state->start();
    ASSERT_TRUE(waitUntil([&] { return lastProcess && lastProcess->state() == QProcess::Running; }));
    state->dispose();
    // Left alone the process would sleep on for 30 seconds, so its stopping shows that `dispose`
    // killed it.
    ASSERT_TRUE(waitUntil([&] { return lastProcess->state() == QProcess::NotRunning; }));
    // Two whole intervals pass to show that the repeating timer has stopped as well. The reading
    // stays unmeasured, so the end of the killed ping wasn't taken for a failed answer.
    clock.advanceBy(TopNavigationState::probeInterval * 2);
    EXPECT_FALSE(state->latency()().measured);
    EXPECT_EQ(programs.size(), 1u);
}

} // namespace
} // namespace tavrin
