// At a longer period the replay's chart shares the prepared whole buckets
// and prepares only the growing one: after any path of seeks, steps and
// period changes, its candles and study values are those of a controller
// brought straight to the same cursor, its chart prepared afresh, with the
// bundled engine computing both.

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/quant/ziv/ziv_stand_in_studies.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/date/time_zone_scope.h"
#include "app/widgets/chart/view_models/financial_chart_indicator_data.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/data_util.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <optional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A chart with bands, ATR and VWAP beside the averages; the second set
// other averages.
FinancialChartSettings replayStudySettings(const QList<int> &maPeriods)
{
    FinancialIndicatorParameters::Options parameters;
    parameters.professionalInstances = {ProfessionalConfiguration(u"bands"_s, u"BOLL"_s),
                                        ProfessionalConfiguration(u"atr"_s, u"ATR"_s),
                                        ProfessionalConfiguration(u"vwap"_s, u"VWAP"_s)};
    FinancialChartSettings::Options options;
    options.maPeriods = maPeriods;
    options.parameters = FinancialIndicatorParameters::create(std::move(parameters));
    return FinancialChartSettings(MainState::MA, std::move(options));
}

// 1,500 one-minute bars whose closes wander, so that every bucket differs.
BacktestReplayController::NativeReplay wanderingMinutes()
{
    const QDateTime first(QDate(2024, 3, 1), QTime(0, 0), QTimeZone::utc());
    std::vector<JsonObject> bars;
    for (int i = 0; i < 1500; ++i) {
        const QDateTime open = first.addSecs(qint64(i) * 60);
        const double close = 100 + 6 * std::sin(i / 37.0) + (i % 5) * 0.25;
        const QString text = QString::number(close, 'f', 2);
        bars.push_back(JsonObject{{u"instrument_id"_s, u"BTCUSDT"_s}, {u"open_time"_s, open.toString(Qt::ISODate)},
                                  {u"close_time"_s, open.addSecs(60).toString(Qt::ISODate)},
                                  {u"open"_s, QString::number(close - 0.5, 'f', 2)},
                                  {u"high"_s, QString::number(close + 1, 'f', 2)},
                                  {u"low"_s, QString::number(close - 1.25, 'f', 2)}, {u"close"_s, text},
                                  {u"volume"_s, QString::number(10 + i % 13)}});
    }
    BacktestReplayController::NativeReplay replay;
    replay.bars = ReplayBarList(bars);
    return replay;
}

// With a session the engine keeps the chart's studies running and answers
// the rows asked; without, every row of every bar.
class BacktestReplayControllerStudiesTest : public ::testing::TestWithParam<bool> {
protected:
    test::TimeZoneScope zone_{"Asia/Shanghai"};
    VirtualClock clock_;
    Clock::Override useClock_{clock_};
    test::ZivStandInStudies studies_{GetParam()};
};

TEST_P(BacktestReplayControllerStudiesTest, TheChartAtEveryCursorShowsTheValuesOfItsFreshPreparation)
{
    const BacktestReplayController::NativeReplay replay = wanderingMinutes();
    BacktestReplayController controller(std::vector<ReplayOrderFill>{});
    controller.loadNativeReplay(replay);
    const int count = controller.candleCount();
    // The defaults first (their studies read the same at every period), then
    // two sets of more studies.
    const std::optional<FinancialChartSettings> settings[] = {std::nullopt, replayStudySettings({20, 60}),
                                                              replayStudySettings({5, 10, 30})};
    struct Move {
        const char *period;
        double seek; // a fraction, or below 0: steps of one bar
        int steps;
        int settings = 0;
    };
    // Seeks on, back and far on, steps inside a bucket and across its end,
    // a cursor ending its bucket, the first bucket alone, period and
    // settings changes.
    const Move moves[] = {
        {"900000", 0.5, 0},    {"900000", -1, 3},     {"900000", 0.2, 0},   {"900000", 0.9, 0},
        {"900000", 899.0 / 1499, 0}, {"900000", -1, 2}, {"900000", 0.002, 0}, {"900000", 1.0, 0},
        {"3600000", 0.7, 0},   {"3600000", -1, 2},    {"3600000", 0.1, 0},  {"900000", 0.3, 0},
        {"900000", 0.35, 0, 1}, {"3600000", 0.8, 0, 1}, {"900000", -1, 1, 2}, {"900000", 0.6, 0, 2},
    };
    for (const Move &move : moves) {
        if (settings[move.settings])
            controller.setChartSettings(*settings[move.settings]);
        controller.setChartPeriod(QString::fromLatin1(move.period));
        if (move.seek >= 0)
            controller.seek(move.seek);
        for (int i = 0; i < move.steps; ++i)
            controller.step();
        const std::string where = std::string(move.period) + " at " + std::to_string(controller.cursor()) + " with set "
                                  + std::to_string(move.settings);

        BacktestReplayController fresh(std::vector<ReplayOrderFill>{});
        fresh.loadNativeReplay(replay);
        if (settings[move.settings])
            fresh.setChartSettings(*settings[move.settings]);
        fresh.setChartPeriod(QString::fromLatin1(move.period));
        fresh.seek(double(controller.cursor() - 1) / double(count - 1));
        ASSERT_EQ(fresh.cursor(), controller.cursor()) << where;
        const BacktestReplayController::CandleSpan chart = fresh.chartCandles();
        ASSERT_EQ(controller.chartCandles().size(), chart.size()) << where;
        for (size_t c = 0; c < chart.size(); ++c)
            ASSERT_EQ(ChartStudyBars::record(*controller.chartCandles()[c]), ChartStudyBars::record(*chart[c]))
                << where << " candle " << c;
        EXPECT_EQ(controller.priceSummary(), fresh.priceSummary()) << where;
        EXPECT_EQ(controller.currentDate(), fresh.currentDate()) << where;

        FinancialChartIndicatorData afresh;
        const KLineListPtr expected = afresh.prepare(KLineList(chart.begin(), chart.end()), *fresh.chartSettings().parameters(),
                                                     fresh.chartSettings().maPeriods());
        test::runTask(DataUtil::settled(expected));
        ASSERT_EQ(afresh.failure(), std::nullopt) << where;
        ASSERT_TRUE(expected->back()->maValues && (move.settings == 0 || expected->back()->professionalValues)) << where;
        const auto asExpected = [&] {
            const BacktestReplayController::CandleSpan shown = controller.indicatorCandles();
            if (shown.size() != expected->size())
                return false;
            for (size_t c = 0; c < shown.size(); ++c)
                if (ChartStudyBars::record(*shown[c]) != ChartStudyBars::record(*(*expected)[c])
                    || test::chartStudyFields(*shown[c]) != test::chartStudyFields(*(*expected)[c]))
                    return false;
            return true;
        };
        ASSERT_TRUE(test::waitUntil(asExpected, 20000)) << where;
        EXPECT_EQ(controller.chartIndicatorFailure(), std::nullopt) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(SessionOrNot, BacktestReplayControllerStudiesTest, ::testing::Bool());

} // namespace
} // namespace tavrin
