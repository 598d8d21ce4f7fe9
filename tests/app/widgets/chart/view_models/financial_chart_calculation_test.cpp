/*
 * Checks how chart indicators are narrowed to a timeframe and how a candle list is prepared,
 * reused and recalculated. The first tests call plain functions; the rest run a
 * FinancialChartIndicatorData on a virtual clock, with a calculator in place of the study engine
 * that counts its calls, keeps what it was sent and fails. A preparation leaves its calculation to
 * the clock, so pending work has to run before the count or the failure is read. Getting the same
 * list pointer back means the earlier list was kept; a different one means it was replaced.
 */
#include "app/widgets/chart/view_models/financial_chart_calculation.h"
#include "app/widgets/chart/view_models/financial_chart_indicator_data.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/data_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavrin {
namespace {

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// An empty timeframes list means no limit: ma and vwap show at both 1m and 1h.
ProfessionalConfiguration instance(const char *id, const char *kind, QStringList timeframes = {}, bool visible = true)
{
    ProfessionalConfiguration::Options options;
    options.timeframes = std::move(timeframes);
    options.visible = visible;
    return ProfessionalConfiguration(q(id), q(kind), options);
}

MacdConfiguration macd(const char *id, QStringList timeframes = {}, const char *fast = "12")
{
    MacdConfiguration::Options options;
    options.timeframes = std::move(timeframes);
    options.parameters = {{q("fast"), q(fast)}};
    return MacdConfiguration(q(id), options);
}

// The professional instances cover three cases: no timeframe limit, limited to 1h, and hidden. The
// oscillator table gives kdj a single hidden entry, so kdj drops out of what a chart shows while
// WILLR and cci, which the table does not name, remain.
FinancialIndicatorParameters::Ptr setup()
{
    OscillatorConfiguration::Options hidden;
    hidden.visible = false;
    FinancialIndicatorParameters::Options options;
    options.professionalInstances = {instance("ma", "MA"), instance("vwap", "VWAP"),
                                     instance("atr-1h", "ATR", {q("1h")}), instance("off", "BOLL", {}, false)};
    options.macdInstances = QList<MacdConfiguration>{macd("macd"), macd("macd-1h", {q("1h")})};
    options.oscillatorInstances = FinancialIndicatorParameters::OscillatorTable{
        {q("kdj"), {OscillatorConfiguration(q("kdj-off"), q("kdj"), {}, hidden)}}};
    return FinancialIndicatorParameters::create(options);
}

QStringList ids(const auto &instances)
{
    QStringList out;
    for (const auto &one : instances)
        out.append(one.id());
    return out;
}

// Reads the first VWAP found. The two bracketed texts keep a VWAP without an interval apart from a
// list without a VWAP.
QString vwapInterval(const auto &professionalInstances)
{
    for (const auto &one : professionalInstances) {
        if (one.kind() == u"VWAP")
            return one.parameters().value(u"bar_interval_seconds", q("(none)"));
    }
    return q("(no vwap)");
}

TEST(FinancialChartParameters, KeepsWhatShowsAtTheTimeframeAndGivesVwapTheBarInterval)
{
    const auto all = setup();
    const auto minute = financialChartParameters(*all, 60, q("1m"));
    EXPECT_EQ(ids(minute->professionalInstances()), (QStringList{q("ma"), q("vwap")}));
    EXPECT_EQ(ids(minute->macdInstances()), QStringList{q("macd")});
    EXPECT_EQ(ids(minute->oscillators()), (QStringList{q("WILLR"), q("cci")}));
    EXPECT_EQ(vwapInterval(minute->professionalInstances()), q("60"));

    const auto hour = financialChartParameters(*all, 3600, q("1h"));
    EXPECT_EQ(ids(hour->professionalInstances()), (QStringList{q("ma"), q("vwap"), q("atr-1h")}));
    EXPECT_EQ(ids(hour->macdInstances()), (QStringList{q("macd"), q("macd-1h")}));

    // Without a timeframe nothing is dropped for its timeframes, so atr-1h stays, yet the hidden
    // instance is still removed. Without seconds the VWAP keeps whatever interval it came with.
    const auto anywhere = financialChartParameters(*all, std::nullopt, std::nullopt);
    EXPECT_EQ(ids(anywhere->professionalInstances()), (QStringList{q("ma"), q("vwap"), q("atr-1h")}));
    EXPECT_EQ(vwapInterval(anywhere->professionalInstances()), vwapInterval(all->professionalInstances()));
}

TEST(FinancialChartIndicatorData, TimeframeFromCandleSpacing)
{
    // Spacings in seconds with the expected code. Zero gives none, and -5 counts as rt just like
    // 59. Uneven spacings round down to whole units: 90 / 60 gives 1m and 5400 / 3600 gives 1h.
    // Two days, 172800, come out as 1mo and not as a count of days.
    const std::pair<qint64, const char *> cases[] = {
        {0, nullptr}, {-5, "rt"},   {59, "rt"},     {60, "1m"},       {90, "1m"},  {300, "5m"}, {420, "7m"},
        {3600, "1h"}, {5400, "1h"}, {14400, "4h"}, {86400, "1d"}, {604800, "1w"}, {172800, "1mo"},
    };
    for (const auto &[seconds, code] : cases) {
        SCOPED_TRACE(seconds);
        const auto timeframe = FinancialChartIndicatorData::timeframeOfSpacing(seconds);
        // A missing timeframe is asserted on its own, because value_or would make it look equal to
        // an empty code.
        if (code == nullptr)
            EXPECT_FALSE(timeframe.has_value());
        else
            EXPECT_EQ(timeframe.value_or(QString()), q(code));
    }
}

// Makes new candle objects on each call, so two calls with the same spacing give equal figures in
// different objects. The arguments after the time are open, high, low, close and volume: candle 2
// gets 3, 4, 0.5, 3.5 and 10.
KLineList candlesEvery(qint64 spacingMs, int count)
{
    KLineList list;
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(1'700'000'000'000 + i * spacingMs, 1.0 + i, 2.0 + i, 0.5, 1.5 + i, 10)));
    return list;
}

// Counts the study calls; every call fails, which is all these cases need.
class CountingCalculator {
public:
    CountingCalculator() { install(); }
    ~CountingCalculator() { ChartStudyCalculator::restore(previous_); }

    void install()
    {
        ChartStudyCalculator::install(
            [this](JsonArray bars, JsonArray studies, std::optional<QString>) -> QCoro::Task<JsonObject> {
                ++calls;
                lastBars = std::move(bars);
                lastStudies = std::move(studies);
                throw StateError(QStringLiteral("test engine"));
                // Not reached, but the co_return makes the lambda a coroutine, so the exception is
                // held in the returned task and surfaces when the task is awaited, not at the
                // call.
                co_return JsonObject{};
            });
    }

    int calls = 0;
    JsonArray lastBars;
    JsonArray lastStudies;

private:
    // Member initialisers run before the constructor body, so this holds the calculator that was
    // current before install() and the destructor can put it back.
    ChartStudyCalculator previous_ = ChartStudyCalculator::current();
};

// Members are built from top to bottom and destroyed in reverse: the data goes before the
// calculator it calls, and the clock override before the clock it refers to.
class FinancialChartIndicatorDataTest : public ::testing::Test {
protected:
    // Runs the pending work after preparing, so the call count, lastBars and failure() already
    // reflect this list on return.
    KLineListPtr prepare(const KLineList &source, const FinancialIndicatorParameters &parameters)
    {
        auto list = data.prepare(source, parameters);
        clock.runPending();
        return list;
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    CountingCalculator calculator;
    FinancialChartIndicatorData data;
};

TEST_F(FinancialChartIndicatorDataTest, UnchangedInputRecalculatesNothing)
{
    const KLineList source = candlesEvery(60'000, 3);
    const auto parameters = setup();
    const auto first = prepare(source, *parameters);
    ASSERT_EQ(calculator.calls, 1);
    EXPECT_EQ(vwapInterval(*first->front()->professionalConfigurations), q("60"));
    EXPECT_EQ(first->front()->professionalConfigurations, first->back()->professionalConfigurations);

    // The list pointers are compared, so the same object has to come back. The earlier failure is
    // still reported, and the failed calculation is not tried again for the same input.
    EXPECT_EQ(prepare(source, *parameters), first);
    EXPECT_EQ(calculator.calls, 1);
    EXPECT_EQ(data.failure().value_or(QString()).contains(u"test engine"), true);
}

TEST_F(FinancialChartIndicatorDataTest, NewCandlesKeepTheListNewSettingsOrEngineReplaceIt)
{
    KLineList source = candlesEvery(60'000, 3);
    const auto parameters = setup();
    const auto first = prepare(source, *parameters);
    const auto firstCandle = first->front();

    // Four new objects, the first three with the old figures. prepare() matches them by content,
    // so the list grows in place from 3 to 4.
    source = candlesEvery(60'000, 4);
    const auto grown = prepare(source, *parameters);
    EXPECT_EQ(grown, first);
    EXPECT_EQ(grown->size(), 4u);
    EXPECT_EQ(grown->front(), firstCandle) << "candles at the old indices are kept";
    EXPECT_EQ(calculator.calls, 2);

    const auto changed = prepare(source, *parameters->withMacd({macd("macd", {}, "5")}));
    EXPECT_NE(changed, first);

    calculator.install();
    const auto reinstalled = prepare(source, *parameters->withMacd({macd("macd", {}, "5")}));
    EXPECT_NE(reinstalled, changed) << "a new engine gets a new job although nothing else changed";
}

TEST_F(FinancialChartIndicatorDataTest, ALiveFeedsTicksSendTheEngineTheBarsOfTheirCandles)
{
    const auto parameters = setup();
    KLineList source = candlesEvery(60'000, 40);
    prepare(source, *parameters);
    struct Tick {
        const char *name;
        std::function<void(KLineList &)> change;
        bool calculates;
    };
    // Counts up so that the column has a new value in each round; a repeated value would be no
    // change.
    int interest = 0;
    // The order matters, as each change starts from the state the one before left. The column has
    // to be set before it is copied, and the bar added in a round is the one cut off at its end,
    // so a round goes from 40 candles to 41 and back to 40.
    const std::vector<Tick> ticks{
        {"the newest close moves", [](KLineList &list) { list.back()->close += 0.25; }, true},
        {"the same figures again", [](KLineList &) {}, false},
        {"the newest high and volume", [](KLineList &list) {
             list.back()->high += 1;
             list.back()->vol += 3;
         }, true},
        // The engine is sent no amount: its bars stay as they were.
        {"the newest amount", [](KLineList &list) { list.back()->amount = list.back()->vol * 2; }, false},
        {"a column of the newest bar", [&interest](KLineList &list) {
             list.back()->extras = std::make_shared<const KLineEntity::BarColumns>(
                 KLineEntity::BarColumns{{QStringLiteral("oi"), QString::number(++interest)}});
         }, true},
        {"the same column in another object", [](KLineList &list) {
             list.back()->extras = std::make_shared<const KLineEntity::BarColumns>(*list.back()->extras);
         }, false},
        {"a new bar", [](KLineList &list) {
             const KLineEntity &last = *list.back();
             list.push_back(std::make_shared<KLineEntity>(
                 KLineEntity::fromCustom(last.time + 60'000, last.close, last.close + 1, last.close - 1, last.close, 4)));
         }, true},
        {"an older bar corrected", [](KLineList &list) { list[list.size() / 2]->low -= 0.5; }, true},
        {"a candle object replaced by an equal one", [](KLineList &list) {
             list[3] = std::make_shared<KLineEntity>(KLineEntity::copy(*list[3]));
         }, false},
        {"zero volume turned negative zero", [](KLineList &list) {
             list.back()->vol = list.back()->vol == 0.0 ? -0.0 : 0.0;
         }, true},
        {"the list cut short", [](KLineList &list) { list.resize(list.size() - 1); }, true},
    };
    // Round after round, as a live feed moves its newest candle in place.
    for (int round = 0; round < 20; ++round) {
        for (const Tick &tick : ticks) {
            tick.change(source);
            const int before = calculator.calls;
            const KLineListPtr prepared = prepare(source, *parameters);
            EXPECT_EQ(calculator.calls > before, tick.calculates) << tick.name << " in round " << round;
            EXPECT_EQ(ChartStudyBars::bars(*prepared), ChartStudyBars::bars(source)) << tick.name << " in round " << round;
            if (tick.calculates) {
                // The engine gets the complete list of bars, not just the one that moved.
                EXPECT_EQ(calculator.lastBars, ChartStudyBars::bars(source)) << tick.name << " in round " << round;
            }
        }
    }
}

// prepareListed() tells a change by the candle object, not by its figures, so a caller announces
// one by putting a new object in the list. prepare() also notices a candle moved in place.
TEST_F(FinancialChartIndicatorDataTest, ListedCandlesAreComparedByIdentity)
{
    const auto parameters = setup();
    KLineList source = candlesEvery(60'000, 3);
    const auto first = data.prepareListed(source, *parameters);
    clock.runPending();
    ASSERT_EQ(calculator.calls, 1);
    const auto leading = first->front();
    EXPECT_EQ(vwapInterval(*leading->professionalConfigurations), q("60"));

    EXPECT_EQ(data.prepareListed(source, *parameters), first);
    clock.runPending();
    EXPECT_EQ(calculator.calls, 1) << "the same objects are the same data";

    // A growing end: the last candle replaced by a new object, one more after it.
    source.back() = std::make_shared<KLineEntity>(KLineEntity::fromCustom(source.back()->time, 3, 9, 1, 7, 20));
    source.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(source.back()->time + 60'000, 7, 8, 6, 8, 5)));
    const auto grown = data.prepareListed(source, *parameters);
    clock.runPending();
    EXPECT_EQ(grown, first) << "the list and its job stay";
    ASSERT_EQ(grown->size(), 4u);
    EXPECT_EQ(grown->front(), leading);
    EXPECT_EQ((*grown)[2]->close, 7) << "the replaced candle's figures are copied";
    EXPECT_EQ((*grown)[3]->high, 8);
    EXPECT_EQ((*grown)[3]->professionalConfigurations, leading->professionalConfigurations);
    EXPECT_EQ(calculator.calls, 2);
    EXPECT_EQ(calculator.lastBars, ChartStudyBars::bars(*grown)) << "the engine is sent the changed end";

    // A seek back: the list shortens and keeps its leading candles.
    const auto shortened = data.prepareListed(KLineList(source.begin(), source.begin() + 2), *parameters);
    clock.runPending();
    EXPECT_EQ(shortened, first);
    ASSERT_EQ(shortened->size(), 2u);
    EXPECT_EQ(shortened->front(), leading);

    // After a preparation by signature every candle counts as new.
    const KLineList other = candlesEvery(60'000, 2);
    // prepare() sees this candle with a close of 1.5, and the same object is then changed in
    // place. Had its identity been remembered for prepareListed(), the 1.5 would still show.
    data.prepare(other, *parameters);
    (*other.front()).close = 99;
    clock.runPending();
    EXPECT_EQ(data.prepareListed(other, *parameters)->front()->close, 99);
}

TEST_F(FinancialChartIndicatorDataTest, OnlyItsOwnListNotifiesAndNothingAfterDispose)
{
    const KLineList source = candlesEvery(3'600'000, 2);
    const auto parameters = setup();
    int heard = 0;
    const auto subscription = data.subscribe([&] { ++heard; });
    const auto prepared = prepare(source, *parameters);
    const int afterFailure = heard;
    EXPECT_GE(afterFailure, 1) << "the failed calculation is announced for the prepared list";

    // The copy holds the same candle pointers but is a list of its own; notices are matched by the
    // list object.
    DataUtil::changes().publish(std::make_shared<KLineList>(*prepared));
    clock.runPending();
    EXPECT_EQ(heard, afterFailure) << "a list of equal content is another list";

    // After dispose() even a notice for its own list has to stay without effect. Pending work runs
    // before the check so that a late delivery would be counted.
    data.dispose();
    DataUtil::changes().publish(prepared);
    clock.runPending();
    EXPECT_EQ(heard, afterFailure);
}

} // namespace
} // namespace tavrin
