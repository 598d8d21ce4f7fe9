/*
 * Drives the chart logic with scripted candle pages and a fake engine bar limit, and checks how
 * far back it loads history so that a VWAP can be computed from its anchor. Each test goes through
 * start(), which scripts the pages, stores the indicator parameters and only then starts the
 * chart, so the logic finds both in place. The recorded page requests then show what was asked
 * for, and the candle list shows what was kept.
 */
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"

#include "app/modules/market/widgets/kline/controllers/desktop_chart_fixture.h"

namespace tavrin {
namespace {

using test::item;
using test::utc;

// In milliseconds, the unit of the candle times.
constexpr qint64 hour = 3'600'000;

// Consecutive one-hour candles in ascending order: a count of 2 from 10:00 gives 10:00 and 11:00.
QList<KlineResponseDTO> hours(const char *first, int count)
{
    QList<KlineResponseDTO> items;
    for (int i = 0; i < count; ++i)
        items.append(item(utc(first) + i * hour));
    return items;
}

ProfessionalConfiguration vwap(const char *anchor, const char *calendar = "24x7")
{
    ProfessionalConfiguration::Options options;
    options.parameters = {{QStringLiteral("anchor"), QString::fromLatin1(anchor)},
                          {QStringLiteral("calendar"), QString::fromLatin1(calendar)},
                          {QStringLiteral("volume_type"), QStringLiteral("real")}};
    return ProfessionalConfiguration(QStringLiteral("vwap-1"), QStringLiteral("VWAP"), options);
}

// Stands in for the engine's max_bars query. The throw sits inside a coroutine, so the failure
// reaches the caller through the task it awaits. An empty value means that the engine gives no
// limit.
std::function<QCoro::Task<std::optional<qint64>>()> maxBarsOf(std::optional<qint64> bars, bool fails = false)
{
    return [bars, fails]() -> QCoro::Task<std::optional<qint64>> {
        if (fails)
            throw StateError(QStringLiteral("the engine is starting"));
        co_return bars;
    };
}

// A desktop chart of EURUSD whose first page holds 10:00 and 11:00 on
// 2024-05-06; its session VWAP is anchored at midnight.
class KLineVwapHistoryTest : public test::DesktopChartFixture {
protected:
    // The first page, then each of the older pages in turn.
    void start(QList<ProfessionalConfiguration> instances, QList<QList<KlineResponseDTO>> olderPages,
               std::optional<qint64> maxBars = 500, KlineTypeEnum period = KlineTypeEnum::oneHour,
               bool engineFails = false)
    {
        // A test may start more than one chart. The earlier logic goes first, since it reacts to
        // parameter changes and could otherwise respond to the ones stored below.
        if (logic)
            container.remove<KLineLogic>();
        pages = test::ScriptedPages();
        pages.answer(hours("2024-05-06T10:00:00Z", 2));
        for (auto &page : olderPages)
            pages.answer(std::move(page));
        // Stored before the chart starts, so that the VWAP is already configured when the first
        // page arrives.
        test::runTask(preferences->setIndicatorParameters(
            FinancialIndicatorParameters::create()->withProfessional(std::move(instances))));
        KLineLogic::Services withEngine = services();
        withEngine.maxBars = maxBarsOf(maxBars, engineFails);
        startChart(period, std::move(withEngine));
    }

    // A request without a start time shows up as 0, because an empty string converts to 0.
    std::vector<qint64> startTimes() const
    {
        std::vector<qint64> times;
        for (const auto &request : pages.requests)
            times.push_back(request.startTime.value_or(QString()).toLongLong());
        return times;
    }
};

TEST_F(KLineVwapHistoryTest, PagesBackUntilTheAnchorIsCovered)
{
    // The second page reaches back to 05:00, still after midnight, so a third is needed. That one
    // runs from 22:00 to 04:00 and passes the anchor, which ends the load.
    start({vwap("session")}, {hours("2024-05-06T05:00:00Z", 5), hours("2024-05-05T22:00:00Z", 7)});

    // Each older page is asked for from one millisecond before the oldest candle held, so that
    // candle is not fetched twice.
    EXPECT_EQ(startTimes(), (std::vector<qint64>{utc("2024-05-06T11:20:00Z"), utc("2024-05-06T10:00:00Z") - 1,
                                                 utc("2024-05-06T05:00:00Z") - 1}));
    EXPECT_EQ(pages.requests[1].limit, 200);
    EXPECT_EQ(logic->candles().value()->front()->time, utc("2024-05-05T22:00:00Z"));
    // With the anchor covered there is nothing to load, and the call hands back an operation that
    // is already finished.
    EXPECT_TRUE(logic->ensureVwapHistory().isFinished());
}

TEST_F(KLineVwapHistoryTest, StopsAtTheEnginesBarLimitOrTheEndOfHistory)
{
    // Two candles are held and four allowed, so the next request asks for 4 - 2 = 2 instead of
    // 200. Loading then stops at 08:00, although midnight is not reached.
    start({vwap("session")}, {hours("2024-05-06T08:00:00Z", 2)}, 4);
    ASSERT_EQ(pages.requests.size(), 2u);
    EXPECT_EQ(pages.requests[1].limit, 2) << "never more than max_bars candles in all";
    EXPECT_EQ(logic->candles().value()->size(), 4u);

    start({vwap("weekly")}, {{}});
    EXPECT_EQ(pages.requests.size(), 2u) << "an empty page ends history";
    EXPECT_TRUE(logic->noMoreHistory());
}

TEST_F(KLineVwapHistoryTest, LoadsNothingExtraWhereNoAnchorOrNoBarLimitApplies)
{
    // Every row takes away one condition for the load, while an older page stays scripted in case
    // it is asked for.
    struct Case {
        const char *what;
        QList<ProfessionalConfiguration> instances;
        std::optional<qint64> maxBars;
        KlineTypeEnum period;
        bool engineFails;
    };
    const Case cases[] = {
        {"no VWAP", {}, 500, KlineTypeEnum::oneHour, false},
        {"unknown calendar", {vwap("session", "unknown")}, 500, KlineTypeEnum::oneHour, false},
        {"day candles have no bar length", {vwap("session")}, 500, KlineTypeEnum::oneDay, false},
        {"no max_bars", {vwap("session")}, std::nullopt, KlineTypeEnum::oneHour, false},
        {"engine not ready", {vwap("session")}, 500, KlineTypeEnum::oneHour, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.instances, {hours("2024-05-06T05:00:00Z", 5)}, c.maxBars, c.period, c.engineFails);
        const auto times = startTimes();
        // Counts requests for that one start time and not the total, so other requests made while
        // starting do not affect the result.
        EXPECT_EQ(std::count(times.begin(), times.end(), utc("2024-05-06T10:00:00Z") - 1), 0)
            << "no page older than the first was asked for";
        EXPECT_EQ(logic->candles().value()->size(), 2u);
    }
}

TEST_F(KLineVwapHistoryTest, ANewParameterSetStartsTheLoadAndACallWhileItRunsJoinsIt)
{
    start({}, {});
    ASSERT_EQ(pages.requests.size(), 1u);

    // Fourteen hours from 20:00 end at 09:00, right before the first page, and cover midnight in
    // one load. The delay keeps that load running until the clock is advanced.
    pages.answer(hours("2024-05-05T20:00:00Z", 14), std::chrono::milliseconds(100));
    test::runTask(preferences->setIndicatorParameters(
        preferences->indicatorParameters().value()->withProfessional({vwap("session")})));
    const SharedOperation<void> running = logic->ensureVwapHistory();
    EXPECT_FALSE(running.isFinished());
    // Made while the first load is pending; the request count below would be 3 if it had started
    // its own.
    logic->ensureVwapHistory();
    clock.advanceBy(std::chrono::milliseconds(100));
    EXPECT_TRUE(running.isFinished());
    EXPECT_EQ(pages.requests.size(), 2u) << "the joined call started no second load";
    EXPECT_EQ(logic->candles().value()->front()->time, utc("2024-05-05T20:00:00Z"));
}

} // namespace
} // namespace tavrin
