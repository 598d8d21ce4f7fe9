/*
 * Drives the calculation jobs of candle lists by hand: a test requests studies, decides when and
 * how the scripted calculator answers, then looks at the candles' values, the recorded failure and
 * the number of change events. Values are written while a reply is handled, but events arrive only
 * when the virtual clock runs its pending work, hence deliver() or barrier() before events are
 * counted. If a list's candles change while its call runs, the new request waits for that reply
 * before a second call is made.
 */
#include "candlegraph/utils/data_util.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/chart_study_records.h"
#include "scripted_study_calculator.h"
#include "study_test_candles.h"
#include "support/test_support.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class DataUtilTest : public ::testing::Test {
protected:
    VirtualClock clock;
    // Declared after the clock it refers to, so it is built later and destroyed earlier.
    Clock::Override useClock{clock};
    // Constructing a scripted calculator also makes it the current one, so requests reach it
    // without further setup.
    test::ScriptedStudyCalculator calculator;
    // Events per list. The address serves as a key only and is not followed, so a list may be gone
    // while its count stays.
    std::map<const KLineList *, int> heard;
    // Must stay below heard: members are destroyed in reverse order, so the callback is gone
    // before the map it writes to.
    Subscription listening = DataUtil::changes().subscribe([this](const KLineListPtr &list) { ++heard[list.get()]; });

    // The period only makes two requests equal or different. The id stays vol5 with each of them,
    // which lets answer() serve them all.
    static JsonArray volumeStudy(const char *period = "5")
    {
        return JsonArray{ChartStudyRecords::study(QStringLiteral("vol5"), QStringLiteral("volume"),
            JsonObject{{QStringLiteral("period"), QString::fromUtf8(period)}})};
    }

    // Answers a call of volumeStudy(): bar i gets base + i.
    void answer(std::size_t call, int base)
    {
        // The rows are built from the bars the call was sent, so the row count matches. With base
        // 10 and three bars the values are 10, 11 and 12.
        calculator.reply(call, test::studyReply(calculator.call(call).bars,
            JsonArray{test::studyColumn("vol5", "volume", "value")},
            [base](qsizetype bar, qsizetype) { return JsonValue(JsonNumber::fromInteger(base + bar)); }));
    }

    void failCall(std::size_t call, const char *message = "engine timed out")
    {
        calculator.fail(call, std::make_exception_ptr(StateError(QString::fromUtf8(message))));
    }

    // Delivers every announcement made so far.
    void deliver() { clock.runPending(); }

    int events(const KLineListPtr &list) const
    {
        // A list that was not announced has no entry and counts as 0; find() keeps the lookup from
        // adding one.
        const auto found = heard.find(list.get());
        return found == heard.end() ? 0 : found->second;
    }

    // A later list's request and reply: once its announcement is in, every
    // earlier announcement has been delivered too.
    void barrier()
    {
        const KLineListPtr later = test::studyCandles({1});
        DataUtil::calculateStudies(later, volumeStudy());
        // The request just made is the newest call, hence callCount() - 1. It stays in the count,
        // so later checks of callCount() must include it.
        answer(calculator.callCount() - 1, 0);
        deliver();
        // A fatal check leaves only this helper; the calling test goes on, marked as failed.
        ASSERT_EQ(events(later), 1);
    }

    static std::vector<std::optional<double>> volumes(const KLineListPtr &list)
    {
        // One entry per candle, empty where no value is set, so a comparison checks the list's
        // length and its gaps too.
        std::vector<std::optional<double>> values;
        for (const auto &candle : *list)
            values.push_back(candle->volumeMa5);
        return values;
    }
};

TEST(DataUtilClearTest, ClearRemovesTheComputedValuesOnly)
{
    KLineEntity candle = *test::studyCandles({4})->front();
    // These three fields are not among the computed values and have to survive clear().
    candle.extras = std::make_shared<const KLineEntity::BarColumns>();
    candle.strategyIndicatorValues = std::make_shared<const std::vector<StrategyIndicatorValue>>();
    candle.strategyIndicatorCaption = QStringLiteral("caption");
    // From here on come the fields that clear() must empty. Each is given a value first, since an
    // unset one would pass the checks whatever clear() did.
    candle.maValues.emplace(2, 1.0);
    candle.bollUpper = candle.bollMiddle = candle.bollLower = candle.volumeMa5 = candle.volumeMa10 = 1;
    candle.kdjK = candle.kdjD = candle.kdjJ = candle.rsi = candle.williamsR = candle.cci = 1;
    candle.macdLine = candle.macdSignal = candle.macdHistogram = 1;
    candle.rsiByPeriod.emplace();
    candle.professionalValues.emplace();
    candle.oscillatorValues.emplace();
    candle.macdValues.emplace();
    candle.studyLabels = std::make_shared<std::map<QString, QString>>();

    DataUtil::clear(candle);

    const std::optional<double> fields[] = {candle.bollUpper, candle.bollMiddle, candle.bollLower, candle.volumeMa5,
        candle.volumeMa10, candle.kdjK, candle.kdjD, candle.kdjJ, candle.rsi, candle.williamsR, candle.cci,
        candle.macdLine, candle.macdSignal, candle.macdHistogram};
    for (const auto &field : fields)
        EXPECT_FALSE(field.has_value());
    // The chain is true as soon as one of the containers is left over, so a single check covers
    // all six.
    EXPECT_FALSE(candle.maValues || candle.rsiByPeriod || candle.professionalValues || candle.oscillatorValues
        || candle.macdValues || candle.studyLabels);
    EXPECT_EQ(candle.close, 4);
    EXPECT_TRUE(candle.extras && candle.strategyIndicatorValues && candle.strategyIndicatorCaption);
}

TEST_F(DataUtilTest, AnEmptyListHasNoJob)
{
    // Neither an empty list nor a null one may reach the calculator. The empty one also has no
    // failure and is settled at once.
    const auto empty = std::make_shared<KLineList>();
    DataUtil::calculate(empty, {5, 10});
    DataUtil::calculate(nullptr, {5});

    EXPECT_EQ(calculator.callCount(), 0u);
    EXPECT_EQ(DataUtil::failureFor(empty), std::nullopt);
    EXPECT_TRUE(DataUtil::settled(empty).isReady());
    // Without the barrier a count of 0 could just mean that the event had not been delivered yet.
    barrier();
    EXPECT_EQ(events(empty), 0);
}

TEST_F(DataUtilTest, AnIdenticalRequestDoesNothingAndOneReplyGivesOneEvent)
{
    const KLineListPtr candles = test::studyCandles({1, 2, 3});
    DataUtil::calculateStudies(candles, volumeStudy());
    // Same list, bars and studies: the running call already covers this request.
    DataUtil::calculateStudies(candles, volumeStudy());
    ASSERT_EQ(calculator.callCount(), 1u);
    EXPECT_FALSE(calculator.call(0).profile.has_value());
    EXPECT_EQ(calculator.call(0).bars, ChartStudyBars::bars(*candles));

    answer(0, 10);
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{10, 11, 12}));
    EXPECT_EQ(events(candles), 0); // announced in a later turn
    barrier();
    EXPECT_EQ(events(candles), 1);
    // The finished result still matches the bars and studies, so a repeat after the reply starts
    // no call either.
    DataUtil::calculateStudies(candles, volumeStudy());
    EXPECT_EQ(calculator.callCount(), 2u); // only the barrier's call
}

TEST_F(DataUtilTest, ALiveCandleKeepsTheOlderValuesAndGetsTheFirstReplyEarly)
{
    const KLineListPtr candles = test::studyCandles({1, 2, 3});
    DataUtil::calculateStudies(candles, volumeStudy());
    // Only the last candle changes, so bars 0 and 1 are still what call 0 was sent.
    candles->back()->close = 3.5;
    DataUtil::calculateStudies(candles, volumeStudy());
    ASSERT_EQ(calculator.callCount(), 1u); // the running call picks the change up

    answer(0, 10);
    // Call 0 was computed with a close of 3 for the last bar, which is now 3.5, so its 12 is
    // withheld. The 10 and 11 belong to unchanged bars and are shown without waiting for the
    // second call.
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{10, 11, std::nullopt}));
    deliver();
    EXPECT_EQ(events(candles), 1);
    ASSERT_EQ(calculator.callCount(), 2u);
    // The follow-up call sends the whole list with the new price, not just the changed bar.
    EXPECT_EQ(calculator.call(1).bars, ChartStudyBars::bars(*candles));

    answer(1, 20);
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{20, 21, 22}));
    deliver();
    EXPECT_EQ(events(candles), 2);
}

TEST_F(DataUtilTest, ANewRequestKeepsTheValuesOfTheBarsStillThereUntilTheReply)
{
    const KLineListPtr candles = test::studyCandles({1, 2, 3});
    DataUtil::calculateStudies(candles, volumeStudy());
    answer(0, 10);
    // A live candle moves: its figures stay shown until the engine answers,
    // they do not blink to missing on every tick.
    candles->back()->close = 7;
    DataUtil::calculateStudies(candles, volumeStudy());
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{10, 11, 12}));
    answer(1, 20);
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{20, 21, 22}));

    // A new bar has nothing yet; the bars before it keep theirs.
    candles->push_back(std::make_shared<KLineEntity>(*candles->back()));
    // The copy needs a time of its own to count as a new bar.
    candles->back()->time += 60'000;
    // This request and those below are left unanswered, so the volumes show exactly what each
    // request keeps.
    DataUtil::calculateStudies(candles, volumeStudy());
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{20, 21, 22, std::nullopt}));

    // A bar that is another bar now (its time changed) keeps nothing.
    candles->at(1)->time += 1;
    DataUtil::calculateStudies(candles, volumeStudy());
    // Keeping stops at the first bar whose time differs: bar 1 has changed, so bar 2 loses its 22
    // although it is still the same bar.
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{20, std::nullopt, std::nullopt, std::nullopt}));

    // Other studies: nothing is kept.
    DataUtil::calculateStudies(candles, volumeStudy("6"));
    // The parentheses make four empty entries; braces would make one entry holding 4.
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>(4)));
}

TEST_F(DataUtilTest, AReplyForCandlesChangedInPlaceIsDropped)
{
    const KLineListPtr candles = test::studyCandles({1, 2, 3});
    DataUtil::calculateStudies(candles, volumeStudy());
    // No request follows this change, so the job does not know of it. The reply has to be compared
    // with the candles as they are when it arrives.
    candles->front()->open = 0.5;

    answer(0, 10);
    // The first bar no longer matches, so bars 1 and 2 get nothing either, though they are
    // unchanged. The drop counts as neither an event nor a failure.
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>(3)));
    barrier();
    EXPECT_EQ(events(candles), 0);
    EXPECT_EQ(DataUtil::failureFor(candles), std::nullopt);
}

TEST_F(DataUtilTest, AReplyThatFailsItsChecksEmptiesEveryCandle)
{
    const KLineListPtr candles = test::studyCandles({1, 2, 3});
    DataUtil::calculateStudies(candles, volumeStudy());
    answer(0, 10);
    candles->back()->close = 9;
    DataUtil::calculateStudies(candles, volumeStudy());

    // A reply of two rows to a call that sent three bars, which breaks the check on the row count.
    JsonArray fewer = calculator.call(1).bars;
    fewer.removeAt(2);
    calculator.reply(1, test::studyReply(fewer, JsonArray{test::studyColumn("vol5", "volume", "value")},
        [](qsizetype, qsizetype) { return JsonValue("1"); }));

    // The 10, 11 and 12 of the first reply were kept through the second request. The failure
    // removes them all, not only the value of the changed bar.
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>(3)));
    EXPECT_EQ(DataUtil::failureFor(candles), QStringLiteral("Bad state: ZIV indicator row count"));
    barrier();
    EXPECT_EQ(events(candles), 2); // the first reply, then the failure
}

// Values given early to the candles a newer request kept are emptied by
// that request's failure too; failing again leaves every candle empty.
TEST_F(DataUtilTest, AFailureEmptiesTheValuesGivenEarly)
{
    const KLineListPtr candles = test::studyCandles({1, 2, 3});
    DataUtil::calculateStudies(candles, volumeStudy());
    candles->back()->close = 3.5;
    DataUtil::calculateStudies(candles, volumeStudy());
    answer(0, 10);
    ASSERT_EQ(volumes(candles), (std::vector<std::optional<double>>{10, 11, std::nullopt}));
    // Call 1 is the follow-up for the changed price, started once call 0 was answered.
    failCall(1);
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>(3)));

    candles->back()->close = 4;
    // The new price makes this a different request, so it starts call 2 at once although the clock
    // has not moved since the failure.
    DataUtil::calculateStudies(candles, volumeStudy());
    failCall(2);
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>(3)));
    EXPECT_EQ(DataUtil::failureFor(candles), QStringLiteral("Bad state: engine timed out"));
}

TEST_F(DataUtilTest, TheCalculatorsOwnFailureIsKeptAsItsText)
{
    const KLineListPtr candles = test::studyCandles({1, 2});
    DataUtil::calculateStudies(candles, volumeStudy());
    failCall(0, "disconnected");
    EXPECT_EQ(DataUtil::failureFor(candles), QStringLiteral("Bad state: disconnected"));

    const KLineListPtr others = test::studyCandles({1, 2});
    DataUtil::calculateStudies(others, volumeStudy());
    // A standard exception is recorded by its own text, whereas a StateError's text gets "Bad
    // state: " in front.
    calculator.fail(1, std::make_exception_ptr(std::runtime_error("pipe closed")));
    EXPECT_EQ(DataUtil::failureFor(others), QStringLiteral("pipe closed"));
    barrier();
    EXPECT_EQ(events(candles), 1);
    EXPECT_EQ(events(others), 1);
}

TEST_F(DataUtilTest, WithoutACalculatorTheJobFailsUntilOneIsInstalled)
{
    const KLineListPtr candles = test::studyCandles({1, 2});
    {
        const ChartStudyCalculator installed = ChartStudyCalculator::current();
        // A default-constructed calculator stands for having no engine.
        ChartStudyCalculator::restore(ChartStudyCalculator());
        DataUtil::calculateStudies(candles, volumeStudy());
        // Put back before the checks: the failure must stay recorded until the next request, even
        // though a calculator is there again.
        ChartStudyCalculator::restore(installed);
    }
    EXPECT_EQ(DataUtil::failureFor(candles), QStringLiteral("Bad state: ZIV 指标引擎未就绪"));
    // Without a calculator the job fails within the request itself, so there is nothing left to
    // wait for.
    EXPECT_TRUE(DataUtil::settled(candles).isReady());

    // The same request finds the calculator now.
    DataUtil::calculateStudies(candles, volumeStudy());
    // The clock has not moved since the failure, so this retry is not held up by a back-off.
    ASSERT_EQ(calculator.callCount(), 1u);
    EXPECT_EQ(DataUtil::failureFor(candles), std::nullopt);
    answer(0, 1);
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{1, 2}));
}

// A live chart asks on every new price. With no engine the failure is
// recorded and announced once; the burst after it clears nothing and
// announces nothing, also once a retry's back-off has long passed, and
// other studies are announced once again.
TEST_F(DataUtilTest, WithoutACalculatorABurstOfPricesRecordsTheFailureOnce)
{
    const KLineListPtr candles = test::studyCandles({1, 2, 3});
    const ChartStudyCalculator installed = ChartStudyCalculator::current();
    ChartStudyCalculator::restore(ChartStudyCalculator());
    // Puts the calculator back even when a fatal check leaves the test early.
    const auto restoreCalculator = qScopeGuard([&] { ChartStudyCalculator::restore(installed); });
    DataUtil::calculateStudies(candles, volumeStudy());
    deliver();
    ASSERT_EQ(events(candles), 1);
    // A value written since (by no job) shows what a request would clear.
    candles->back()->volumeMa5 = 42;
    // Fifty prices, one every 100 ms. Every tenth adds a candle, five in all, so the list grows
    // from three candles to eight.
    for (int price = 0; price < 50; ++price) {
        candles->back()->close = 3 + price;
        // The copy takes the 42 along, so the last candle still shows whether a request cleared
        // anything.
        if (price % 10 == 9)
            candles->push_back(std::make_shared<KLineEntity>(*candles->back()));
        // Moves the last candle's time on, which also gives a fresh copy a time different from the
        // candle it came from.
        candles->back()->time += 1000;
        DataUtil::calculateStudies(candles, volumeStudy());
        clock.advanceBy(100ms);
    }
    // Twice the longest back-off of 60 seconds, so a retry driven by time alone would be due by
    // now.
    clock.advanceBy(120s);
    DataUtil::calculateStudies(candles, volumeStudy());
    deliver();
    EXPECT_EQ(events(candles), 1);
    EXPECT_EQ(candles->back()->volumeMa5, 42);
    EXPECT_EQ(DataUtil::failureFor(candles), QStringLiteral("Bad state: ZIV 指标引擎未就绪"));

    // Other studies make a new failure: it is announced once more, and this time the 42 is
    // cleared.
    DataUtil::calculateStudies(candles, volumeStudy("6"));
    deliver();
    EXPECT_EQ(events(candles), 2);
    EXPECT_EQ(candles->back()->volumeMa5, std::nullopt);
    EXPECT_EQ(DataUtil::failureFor(candles), QStringLiteral("Bad state: ZIV 指标引擎未就绪"));

    // The engine installed: the next request computes the whole list.
    ChartStudyCalculator::restore(installed);
    DataUtil::calculateStudies(candles, volumeStudy());
    ASSERT_EQ(calculator.callCount(), 1u);
    EXPECT_EQ(calculator.call(0).bars, ChartStudyBars::bars(*candles));
    answer(0, 1);
    EXPECT_EQ(DataUtil::failureFor(candles), std::nullopt);
    // Bar i gets 1 + i, so the last of the eight candles gets 8, which is the size of the list.
    EXPECT_EQ(volumes(candles).back(), double(candles->size()));
}

TEST_F(DataUtilTest, AReplacedRequestsReplyAndFailureAreNotRecorded)
{
    const KLineListPtr candles = test::studyCandles({1, 2});
    DataUtil::calculateStudies(candles, volumeStudy());
    // Different studies on the same bars: what call 0 computes is no longer wanted.
    DataUtil::calculateStudies(candles, volumeStudy("6"));
    answer(0, 10); // other studies: not even published early
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>(2)));
    ASSERT_EQ(calculator.callCount(), 2u);
    EXPECT_EQ(calculator.call(1).studies, volumeStudy("6"));

    // Replaces the studies call 1 is working on, so the failure that follows belongs to a request
    // nobody waits for and must not be recorded.
    DataUtil::calculateStudies(candles, volumeStudy("7"));
    failCall(1);
    EXPECT_EQ(DataUtil::failureFor(candles), std::nullopt);
    ASSERT_EQ(calculator.callCount(), 3u);
    answer(2, 30);
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{30, 31}));
    barrier();
    // Three calls ended, but only the last reply was written, and it alone is announced.
    EXPECT_EQ(events(candles), 1);
}

TEST_F(DataUtilTest, ACalculatorInstalledMeanwhileComputesTheRequestAgain)
{
    // answer() speaks for the fixture's calculator only; this replies to the first call of
    // whichever calculator it is given.
    const auto replyOf = [](test::ScriptedStudyCalculator &by, int base) {
        by.reply(0, test::studyReply(by.call(0).bars, JsonArray{test::studyColumn("vol5", "volume", "value")},
            [base](qsizetype bar, qsizetype) { return JsonValue(JsonNumber::fromInteger(base + bar)); }));
    };
    const KLineListPtr candles = test::studyCandles({1, 2});
    DataUtil::calculateStudies(candles, volumeStudy());
    answer(0, 1);
    // Takes over as the current calculator on construction, while the list holds finished values
    // from the earlier one.
    test::ScriptedStudyCalculator replacement;
    DataUtil::calculateStudies(candles, volumeStudy());
    // The same request, but another calculator: computed again from scratch.
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>(2)));
    ASSERT_EQ(replacement.callCount(), 1u);

    // Takes over while the replacement's call is still open.
    test::ScriptedStudyCalculator third;
    DataUtil::calculateStudies(candles, volumeStudy());
    replyOf(replacement, 7);
    // Same studies and bars, but from a replaced calculator: not even
    // published early.
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>(2)));
    ASSERT_EQ(third.callCount(), 1u);
    replyOf(third, 3);
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{3, 4}));
    deliver();
    // One event for the first calculator's reply and one for the third's. The replacement's
    // dropped reply and the clearing of the values add none.
    EXPECT_EQ(events(candles), 2);
}

TEST_F(DataUtilTest, SettledWaitsForTheRunningCalculation)
{
    const KLineListPtr candles = test::studyCandles({1, 2});
    DataUtil::calculateStudies(candles, volumeStudy());
    // The wait starts while the call is open. Running all pending work does not end it; the reply
    // does.
    QCoro::Task<void> waiting = DataUtil::settled(candles);
    deliver();
    EXPECT_FALSE(waiting.isReady());

    answer(0, 5);
    test::runTask(std::move(waiting));
    EXPECT_EQ(volumes(candles), (std::vector<std::optional<double>>{5, 6}));
    EXPECT_TRUE(DataUtil::settled(candles).isReady());
}

TEST_F(DataUtilTest, AJobNeitherKeepsItsListAliveNorOutlivesIt)
{
    KLineListPtr candles = test::studyCandles({1, 2});
    // Watches the list without owning it. A job that held a shared pointer during its open call
    // would keep the list alive and fail the check below.
    const std::weak_ptr<KLineList> watched = candles;
    DataUtil::calculateStudies(candles, volumeStudy());
    candles.reset();
    EXPECT_TRUE(watched.expired());

    answer(0, 1); // nothing left to write
    const KLineListPtr next = test::studyCandles({1, 2});
    EXPECT_EQ(DataUtil::failureFor(next), std::nullopt);
    DataUtil::calculateStudies(next, volumeStudy());
    EXPECT_EQ(calculator.callCount(), 2u); // a fresh job, even at a reused address
}

TEST_F(DataUtilTest, AnIdenticalRequestRetriesAFailureAfterADoublingBackOff)
{
    const KLineListPtr candles = test::studyCandles({1, 2});
    std::size_t calls = 0;
    // Makes the same request, insists that it starts a new call, and fails that call, which starts
    // the next back-off.
    const auto failAgain = [&] {
        DataUtil::calculateStudies(candles, volumeStudy());
        // The increment counts the call within the check, so calls - 1 is then the index of the
        // newest call.
        ASSERT_EQ(calculator.callCount(), ++calls);
        failCall(calls - 1);
    };
    // Waits out all but the last millisecond of the back-off, then the rest.
    const auto retriesAfter = [&](std::chrono::milliseconds backOff) {
        clock.advanceBy(backOff - 1ms);
        DataUtil::calculateStudies(candles, volumeStudy());
        EXPECT_EQ(calculator.callCount(), calls) << backOff.count();
        clock.advanceBy(1ms);
        failAgain();
    };

    failAgain();
    // Right after the failure the one-second wait has just begun, so this identical request is
    // swallowed.
    DataUtil::calculateStudies(candles, volumeStudy());
    EXPECT_EQ(calculator.callCount(), 1u);
    // The doubling is capped: after 32 seconds comes 60 rather than 64, and it stays at 60.
    for (const auto backOff : {1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s})
        retriesAfter(backOff);
    EXPECT_TRUE(DataUtil::failureFor(candles).has_value());

    // A success starts the back-off again from one second.
    clock.advanceBy(60s);
    DataUtil::calculateStudies(candles, volumeStudy());
    // Passes the index of the call just made and then counts it, which keeps calls in step for
    // failAgain().
    answer(calls++, 1);
    EXPECT_EQ(DataUtil::failureFor(candles), std::nullopt);
    // An identical request would be swallowed after the success, so a new price is needed to get a
    // call that can fail.
    candles->back()->close = 5;
    failAgain();
    retriesAfter(1s);
}

// A list that leads with another list's candles leaves them to that list's
// job: its requests send their records as that job holds them, a reply
// writes only the candles after them, and neither a new request nor a
// failure empties them.
TEST_F(DataUtilTest, AListSharingAnothersCandlesComputesOnlyItsOwn)
{
    const KLineListPtr whole = test::studyCandles({1, 2, 3, 4});
    DataUtil::calculateStudies(whole, volumeStudy());
    answer(0, 10);
    ASSERT_EQ(volumes(whole), (std::vector<std::optional<double>>{10, 11, 12, 13}));

    // Copies the first two pointers, so both lists hold the very same candles there. The third
    // candle added below is a copy that belongs to this list alone.
    const auto chart = std::make_shared<KLineList>(whole->begin(), whole->begin() + 2);
    chart->push_back(std::make_shared<KLineEntity>(*(*whole)[2]));
    chart->back()->close = 2.5;
    // The prefix names the list that owns the leading candles and how many of them there are, here
    // two.
    DataUtil::calculateStudies(chart, volumeStudy(), 0, SharedStudyPrefix{whole, 2});
    ASSERT_EQ(calculator.callCount(), 2u);
    const JsonArray &sent = calculator.call(1).bars;
    ASSERT_EQ(sent.size(), 3);
    // Checks for the same underlying record, not merely an equal one, so building the record anew
    // would fail.
    EXPECT_TRUE(sent.at(1).asObject().isSharedWith(calculator.call(0).bars.at(1).asObject()))
        << "the shared candle's record is the whole list's";
    EXPECT_EQ(sent.at(2).asObject(), ChartStudyBars::record(*chart->back()));
    answer(1, 50);
    // The reply holds 50, 51 and 52, but only the 52 is written; the 10 and 11 are still those of
    // the whole list.
    EXPECT_EQ(volumes(chart), (std::vector<std::optional<double>>{10, 11, 52}));

    // The own candle moves on to the next bar, then the engine fails.
    chart->back()->time += 120'000;
    DataUtil::calculateStudies(chart, volumeStudy(), 2, SharedStudyPrefix{whole, 2});
    // With its new time the last candle is another bar and loses its 52, while the two shared
    // candles keep their values.
    EXPECT_EQ(volumes(chart), (std::vector<std::optional<double>>{10, 11, std::nullopt}));
    failCall(2);
    // The failure empties only the chart's own candle. The 12 stays too, because the chart holds a
    // copy of that candle.
    EXPECT_EQ(volumes(whole), (std::vector<std::optional<double>>{10, 11, 12, 13}));
    EXPECT_EQ(DataUtil::failureFor(chart), QStringLiteral("Bad state: engine timed out"));
    EXPECT_EQ(DataUtil::failureFor(whole), std::nullopt);
}

} // namespace
} // namespace tavrin
