// A chart fed tick by tick through the engine's chart session shows exactly
// the values of full calculations of the same candles, for every kind.

#include "app/quant/ziv/ziv_chart_backend.h"
#include "app/utils/clock/virtual_clock.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/chart_study_records.h"
#include "candlegraph/utils/data_util.h"
#include "support/test_support.h"
#include "fault_peer_folder.h"
#include "ziv_bundle_fixture.h"
#include "ziv_stand_in_studies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace tavrin {
namespace {

KLineListPtr candlesOf(const std::vector<KLineEntity> &source)
{
    auto list = std::make_shared<KLineList>();
    for (const KLineEntity &candle : source)
        list->push_back(std::make_shared<KLineEntity>(candle));
    return list;
}

// One tick of a busy market on a candle list: `added` candles start at
// the last close, then the live candle moves by `move`.
void tickCandles(const KLineListPtr &list, int added, double move)
{
    for (int i = 0; i < added; ++i) {
        const KLineEntity &last = *list->back();
        list->push_back(std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(last.time + 60000, last.close, last.close, last.close, last.close, 0)));
    }
    KLineEntity &live = *list->back();
    live.close += move;
    live.high = std::max(live.high, live.close);
    live.low = std::min(live.low, live.close);
    live.vol += 3;
}

// The same candles' studies through the session and through full
// calculations, compared candle by candle.
void expectSameStudies(const KLineListPtr &session, const KLineListPtr &full, const JsonArray &studies,
                       const std::string &where)
{
    DataUtil::calculateStudies(session, studies);
    DataUtil::calculateStudies(full, studies);
    test::runTask(DataUtil::settled(session));
    test::runTask(DataUtil::settled(full));
    ASSERT_EQ(DataUtil::failureFor(session), std::nullopt) << where;
    ASSERT_EQ(DataUtil::failureFor(full), std::nullopt) << where;
    ASSERT_EQ(session->size(), full->size()) << where;
    for (std::size_t i = 0; i < session->size(); ++i)
        ASSERT_TRUE(test::chartStudyFields(*(*session)[i]) == test::chartStudyFields(*(*full)[i]))
            << where << " candle " << i;
}

JsonObject sessionStudy(const char *id, const char *kind, JsonObject parameters = {})
{
    return JsonObject{{QStringLiteral("id"), QString::fromLatin1(id)},
                      {QStringLiteral("kind"), QString::fromLatin1(kind)},
                      {QStringLiteral("parameters"), std::move(parameters)}};
}

// A full calculation in typed form, as the session path reads it.
QCoro::Task<ChartStudyColumns> fullColumns(std::shared_ptr<ZivChartBackend> backend, JsonArray bars, JsonArray studies)
{
    QCoro::Task<JsonObject> call = backend->calculate(std::move(bars), std::move(studies));
    const JsonObject reply = co_await std::move(call);
    co_return ChartStudyColumns::fromRows(reply);
}

class ZivChartSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend_ = bundle_.standInChartBackend();
        installation_.emplace(backend_);
        // One list goes through sessions, the other through full
        // calculations of the same backend.
        ChartStudyCalculator::install(
            [backend = backend_](JsonArray bars, JsonArray studies, std::optional<QString> profile) {
                return backend->calculate(std::move(bars), std::move(studies), std::move(profile));
            },
            [this](ChartStudyCalculator::Request request) {
                if (!sessionChart_)
                    sessionChart_ = request.chart;
                if (request.chart == *sessionChart_)
                    return backend_->calculateColumns(std::move(request));
                ++fullCalculations_;
                return fullColumns(backend_, std::move(request.bars), std::move(request.studies));
            });
    }

    void TearDown() override
    {
        test::runTask(backend_->close());
        installation_.reset();
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; }));
    }

    VirtualClock clock_;
    Clock::Override clockOverride_{clock_};
    test::ZivBundleFixture bundle_;
    std::shared_ptr<ZivChartBackend> backend_;
    std::optional<ZivChartBackend::ScopedInstallation> installation_;
    std::optional<quint64> sessionChart_;
    int fullCalculations_ = 0;
};

TEST_F(ZivChartSessionTest, TicksThroughASessionShowTheValuesOfFullCalculations)
{
    std::vector<KLineEntity> source;
    for (int i = 0; i < 60; ++i) {
        const double close = 100 + 5 * std::sin(i / 6.0);
        source.push_back(KLineEntity::fromCustom(1704067200000LL + i * 60000LL, close - 0.4, close + 1.1,
                                                 close - 1.3, close, 1000 + (i % 7) * 25));
    }
    const KLineListPtr session = candlesOf(source);
    const KLineListPtr full = candlesOf(source);
    JsonArray studies = ChartStudyRecords::legacy({5, 10, 20});
    for (const JsonObject &extra :
         {sessionStudy("ema9", "MA"), sessionStudy("bands", "BOLL", {{QStringLiteral("length"), "10"}}), sessionStudy("atr", "ATR"),
          sessionStudy("adx", "ADX"), sessionStudy("vwap", "VWAP"), sessionStudy("rsi6", "rsi", {{QStringLiteral("period"), "6"}}),
          sessionStudy("macd-fast", "macd", {{QStringLiteral("fast"), "5"}, {QStringLiteral("slow"), "13"}})})
        studies.append(extra);

    std::mt19937 random(17);
    constexpr int kTicks = 300;
    for (int tick = 0; tick <= kTicks; ++tick) {
        if (tick > 0) {
            // The live candle moves; now and then the next one starts.
            const int added = random() % 5 == 0 ? 1 : 0;
            const double move = double(int(random() % 200) - 100) / 64;
            for (const KLineListPtr &list : {session, full})
                tickCandles(list, added, move);
        }
        ASSERT_NO_FATAL_FAILURE(expectSameStudies(session, full, studies, "tick " + std::to_string(tick)));
    }
    EXPECT_EQ(fullCalculations_, kTicks + 1);
    EXPECT_TRUE(session->back()->macdHistogram && session->back()->professionalValues);
}


// Edits further back, removed candles and requests that follow one another
// before the engine answered: the chart then tells the session less than a
// tick, and still shows what full calculations show.
TEST_F(ZivChartSessionTest, EditsFurtherBackAndHurriedRequestsShowTheValuesOfFullCalculations)
{
    std::vector<KLineEntity> source;
    for (int i = 0; i < 40; ++i) {
        const double close = 50 + 3 * std::cos(i / 4.0);
        source.push_back(KLineEntity::fromCustom(1704067200000LL + i * 60000LL, close - 0.2, close + 0.7, close - 0.9,
                                                 close, 500 + (i % 5) * 10));
    }
    const KLineListPtr session = candlesOf(source);
    const KLineListPtr full = candlesOf(source);
    JsonArray studies = ChartStudyRecords::legacy({5, 10});
    for (const JsonObject &extra : {sessionStudy("atr", "ATR"), sessionStudy("adx", "ADX"), sessionStudy("vwap", "VWAP")})
        studies.append(extra);
    std::mt19937 random(29);
    const auto request = [&] {
        DataUtil::calculateStudies(session, studies);
        DataUtil::calculateStudies(full, studies);
    };
    for (int round = 0; round < 120; ++round) {
        const int kind = int(random() % 10);
        const double move = double(int(random() % 100) - 50) / 32;
        const std::size_t older = std::size_t(random()) % (session->size() - 1);
        for (int step = 0; step < (kind == 9 ? 3 : 1); ++step) {
            for (const KLineListPtr &list : {session, full}) {
                switch (kind) {
                case 0: // the next candle starts
                    list->push_back(std::make_shared<KLineEntity>(*list->back()));
                    list->back()->time += 60000;
                    break;
                case 1: // an older candle is corrected
                    (*list)[older]->close += move;
                    (*list)[older]->high = std::max((*list)[older]->high, (*list)[older]->close);
                    (*list)[older]->low = std::min((*list)[older]->low, (*list)[older]->close);
                    break;
                case 2: // the newest candle goes
                    if (list->size() > 30)
                        list->pop_back();
                    break;
                default: // the live candle moves (three times, asked each time, when hurried)
                    list->back()->close += move;
                    list->back()->high = std::max(list->back()->high, list->back()->close);
                    list->back()->low = std::min(list->back()->low, list->back()->close);
                    break;
                }
            }
            request();
        }
        test::runTask(DataUtil::settled(session));
        test::runTask(DataUtil::settled(full));
        ASSERT_EQ(DataUtil::failureFor(session), std::nullopt);
        ASSERT_EQ(session->size(), full->size());
        for (std::size_t i = 0; i < session->size(); ++i)
            ASSERT_TRUE(test::chartStudyFields(*(*session)[i]) == test::chartStudyFields(*(*full)[i])) << "round " << round << " candle " << i;
    }
    EXPECT_TRUE(session->back()->macdHistogram && session->back()->professionalValues);
}

// Live sessions as charts on a busy market see them: 10,000 ticks in eight
// parts that run side by side, each part five series of 250 ticks (the
// oldest candles dropped: a new series), each tick's values through the
// client's pipe, its decode and the chart's merge compared with a full
// calculation of the same candles, candle by candle. Each full calculation
// is dear in a debug build, so the series stay short.
class ZivChartSessionTicks : public ZivChartSessionTest, public ::testing::WithParamInterface<int> {};

TEST_P(ZivChartSessionTicks, EveryTickShowsTheValuesOfAFullCalculation)
{
    const int part = GetParam();
    std::mt19937 random(20240611 + part);
    std::vector<KLineEntity> source;
    for (int i = 0; i < 36; ++i) {
        const double close = 100 + 5 * std::sin((i + part * 7) / 6.0);
        source.push_back(KLineEntity::fromCustom(1704067200000LL + i * 60000LL, close - 0.4, close + 1.1,
                                                 close - 1.3, close, 1000 + (i % 7) * 25));
    }
    const KLineListPtr session = candlesOf(source);
    const KLineListPtr full = candlesOf(source);
    JsonArray studies;
    for (const int period : {5, 10, 20})
        studies.append(ChartStudyRecords::movingAverage(studies.size(), QString::number(period)));
    studies.append(sessionStudy("bands", "BOLL"));
    studies.append(sessionStudy("macd", "macd"));

    constexpr int kTicks = 1250; // of a part
    constexpr int kTicksPerSeries = 250;
    for (int tick = 0; tick <= kTicks; ++tick) {
        if (tick > 0) {
            // Mostly the live candle moves; now and then one or two start.
            const int roll = int(random() % 100);
            const int added = roll < 96 ? 0 : roll < 99 ? 1 : 2;
            const double move = double(int(random() % 200) - 100) / 64;
            for (const KLineListPtr &list : {session, full}) {
                if (tick % kTicksPerSeries == 0)
                    list->erase(list->begin(), list->end() - 36);
                tickCandles(list, added, move);
            }
        }
        ASSERT_NO_FATAL_FAILURE(expectSameStudies(session, full, studies,
                                                  "part " + std::to_string(part) + " tick " + std::to_string(tick)));
    }
    EXPECT_EQ(fullCalculations_, kTicks + 1);
    EXPECT_TRUE(session->back()->macdHistogram && session->back()->professionalValues);
}

// One suite a part: each runs in a process of its own, beside the others.
INSTANTIATE_TEST_SUITE_P(Part1, ZivChartSessionTicks, ::testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Part2, ZivChartSessionTicks, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Part3, ZivChartSessionTicks, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Part4, ZivChartSessionTicks, ::testing::Values(3));
INSTANTIATE_TEST_SUITE_P(Part5, ZivChartSessionTicks, ::testing::Values(4));
INSTANTIATE_TEST_SUITE_P(Part6, ZivChartSessionTicks, ::testing::Values(5));
INSTANTIATE_TEST_SUITE_P(Part7, ZivChartSessionTicks, ::testing::Values(6));
INSTANTIATE_TEST_SUITE_P(Part8, ZivChartSessionTicks, ::testing::Values(7));

} // namespace
} // namespace tavrin
