/*
 * Checks the numbers behind the backtest charts and the rank list with small inputs whose results
 * can be worked out by hand. An equity curve goes through the series functions, and the axis types
 * turn such series into ranges, grid steps and bar widths. The later tests build rank rows from
 * the results held by an optimization selection and check when that selection notifies its
 * subscribers. No widget is created here.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_backtest_series.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_optimization_selection.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_rank_rows.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_sample_texts.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

// The size assertion ends this helper early, so the loop cannot read past a shorter vector. A
// failing element prints its index.
void expectNear(const std::vector<double> &actual, const std::vector<double> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST(QuantBacktestSeries, StepsPeaksBinsAndCumulativeLine)
{
    // The fall from 110 to 99 is 11 of 110, so the step and the drawdown are both -10 %. The
    // cumulative value is measured from the first 100 and gives -1 %.
    const std::vector<double> equity{100, 110, 99};
    expectNear(QuantBacktestSeries::stepReturns(equity), {10, -10});
    expectNear(QuantBacktestSeries::drawdowns(equity), {0, 0, -10});
    expectNear(QuantBacktestSeries::cumulativeReturns(equity), {0, 10, -1});
    // Nine bins cover -3 % to 3 %, and values outside are counted in the first or last bin. In the
    // longer list below, -2.3 lies 0.7 above the start, which is 1.05 bins, so it falls in the
    // second; 3 itself stays in the ninth.
    expectNear(QuantBacktestSeries::distribution(QuantBacktestSeries::stepReturns(equity)), {1, 0, 0, 0, 0, 0, 0, 0, 1});
    // Bin edges are 2/3 of a percent apart from -3 %.
    expectNear(QuantBacktestSeries::distribution({-3, -2.3, 0, 0.4, 2.99, 3, 0.33, 50, -50}), {2, 1, 0, 0, 2, 1, 0, 0, 3});
    // One sample has no step between values, so there is no line to draw.
    EXPECT_FALSE(QuantBacktestSeries::drawable({100}));
    EXPECT_FALSE(QuantBacktestSeries::drawable({}));
    EXPECT_TRUE(QuantBacktestSeries::drawable(equity));
}

TEST(QuantBacktestSeries, FlatCurveKeepsAOnePercentRange)
{
    const std::vector<double> flat{100, 100, 100, 100};
    // A flat curve has no spread, so a span of 1 takes its place: 8 % of it below gives -0.08 and
    // 12 % above gives 0.12. The step stays at 1 and does not shrink to a quarter of the span.
    const QuantLineAxis line = QuantLineAxis::of(QuantBacktestSeries::cumulativeReturns(flat));
    EXPECT_DOUBLE_EQ(line.minY, -0.08);
    EXPECT_DOUBLE_EQ(line.maxY, 0.12);
    EXPECT_DOUBLE_EQ(line.step, 1);
    // With all drawdowns at 0 the range opens downwards to -1, which keeps the bar scale from
    // dividing by an empty range.
    const QuantBarsAxis strip = QuantBarsAxis::of(QuantBacktestSeries::drawdowns(flat), true, true);
    EXPECT_DOUBLE_EQ(strip.lo, -1);
    EXPECT_DOUBLE_EQ(strip.hi, 0);
    EXPECT_DOUBLE_EQ(strip.barWidth, 3);
}

TEST(QuantBacktestSeries, AxisRulesOfTheCharts)
{
    // The span is 10 - (-2) = 12 and a quarter of it is the step. The margins are 0.08 × 12 = 0.96
    // below and 0.12 × 12 = 1.44 above.
    const QuantLineAxis line = QuantLineAxis::of({0, 10, -2});
    EXPECT_DOUBLE_EQ(line.lo, -2);
    EXPECT_DOUBLE_EQ(line.span, 12);
    EXPECT_DOUBLE_EQ(line.step, 3);
    EXPECT_DOUBLE_EQ(line.minY, -2 - 0.96);
    EXPECT_DOUBLE_EQ(line.maxY, 10 + 1.44);

    struct Case {
        std::vector<double> values;
        bool drawdown;
        double lo;
        double hi;
    };
    // Zero belongs to each range, so {2, 5} starts there and {-8, -2} ends there. Ranges shorter
    // than 1 are widened, upwards for plain bars and downwards for drawdowns.
    const QList<Case> cases{{{2, 5}, false, 0, 5},     {{0.2, 0.3}, false, 0, 1}, {{-4, 3}, false, -4, 3},
                            {{-0.5, 0}, true, -1, 0},  {{-8, -2}, true, -8, 0}};
    for (const Case &c : cases) {
        const QuantBarsAxis axis = QuantBarsAxis::of(c.values, c.drawdown, false);
        EXPECT_DOUBLE_EQ(axis.lo, c.lo);
        EXPECT_DOUBLE_EQ(axis.hi, c.hi);
        EXPECT_DOUBLE_EQ(axis.gridStep, axis.span / 4);
    }

    const QuantBarsAxis monthly = QuantBarsAxis::of(std::vector<double>(35, 1.0), false, false);
    EXPECT_DOUBLE_EQ(monthly.barWidth, 9);
    EXPECT_EQ(monthly.labelEvery, 5);
    EXPECT_DOUBLE_EQ(QuantBarsAxis::of(std::vector<double>(100, 1.0), false, false).barWidth, 3);
    EXPECT_EQ(QuantBarsAxis::of({1, 2}, false, false).labelEvery, 1);
    EXPECT_EQ(QuantBarsAxis::yearLabel(0, 35), 2018);
    // The years fit the index's share of the six years after 2018, rounded: 5 / 34 × 6 is 0.88 and
    // gives 2019, 30 / 34 × 6 is 5.29 and gives 2023.
    EXPECT_EQ(QuantBarsAxis::yearLabel(5, 35), 2019);
    EXPECT_EQ(QuantBarsAxis::yearLabel(30, 35), 2023);
    EXPECT_EQ(QuantBarsAxis::yearLabel(34, 35), 2024);
    EXPECT_EQ(quantAxisPercent(-3), QStringLiteral("-3%"));
}

TEST(QuantSampleTexts, PercentAndDrawdownTexts)
{
    EXPECT_EQ(quantFormatPercent(12.3), QStringLiteral("+12.30%"));
    EXPECT_EQ(quantFormatPercent(-3.1), QStringLiteral("-3.10%"));
    EXPECT_EQ(quantFormatPercent(0), QStringLiteral("+0.00%"));
    // NaN gets no plus sign, unlike zero and positive numbers.
    EXPECT_EQ(quantFormatPercent(std::nan("")).left(1), QStringLiteral("n"));
    EXPECT_EQ(quantDrawdownText(8.72), QStringLiteral("-8.72%"));
    // The sign of the stored drawdown does not matter: the text carries a minus either way, even
    // for zero.
    EXPECT_EQ(quantDrawdownText(-8.72), QStringLiteral("-8.72%"));
    EXPECT_EQ(quantDrawdownText(0), QStringLiteral("-0.00%"));
}

TEST(QuantRankRows, RanksPerMetricAndMarksTheSelection)
{
    QuantOptimizationSelection selection;
    const OptimizationResults &results = *selection.results();
    ASSERT_EQ(results.points().size(), 858u);

    const QuantRankRows bySharpe(results, OptimizationMetric::sharpeRatio, std::nullopt);
    ASSERT_GT(bySharpe.count(), 1);
    EXPECT_GE(*bySharpe.row(0).point->valueFor(OptimizationMetric::sharpeRatio),
              *bySharpe.row(1).point->valueFor(OptimizationMetric::sharpeRatio));
    EXPECT_EQ(bySharpe.row(0).rank, QStringLiteral("1"));
    EXPECT_TRUE(bySharpe.row(0).parameters.startsWith(QStringLiteral("short_ma ")));
    EXPECT_TRUE(bySharpe.row(0).parameters.contains(QStringLiteral(" / long_ma ")));
    EXPECT_TRUE(bySharpe.row(0).maxDrawdown.startsWith(u'-'));

    // The best Sharpe point is passed as the selected id, so it must be marked exactly once,
    // wherever the drawdown order puts it.
    const QuantRankRows byDrawdown(results, OptimizationMetric::maxDrawdown, bySharpe.row(0).point->id());
    // Smaller drawdowns rank first, the reverse of the Sharpe order.
    const double first = *byDrawdown.row(0).point->valueFor(OptimizationMetric::maxDrawdown);
    for (int i = 1; i < byDrawdown.count(); ++i)
        ASSERT_LE(first, *byDrawdown.row(i).point->valueFor(OptimizationMetric::maxDrawdown));
    int selected = 0;
    for (int i = 0; i < byDrawdown.count(); ++i)
        selected += byDrawdown.row(i).selected ? 1 : 0;
    EXPECT_EQ(selected, 1);

    // This point has a Sharpe ratio but no win rate, so ranking by win rate leaves it out.
    const OptimizationResults single(results.xAxis(), results.yAxis(),
                                     {OptimizationResultPoint(QStringLiteral("x"), {}, {{OptimizationMetric::sharpeRatio, 1}},
                                                              OptimizationPointStatus::tested)});
    EXPECT_EQ(QuantRankRows(single, OptimizationMetric::winRate, std::nullopt).count(), 0);
    // A point without the axis parameters still reads, with dashes.
    EXPECT_EQ(QuantRankRows(single, OptimizationMetric::sharpeRatio, std::nullopt).row(0).parameters,
              QStringLiteral("short_ma — / long_ma —"));
}

TEST(QuantOptimizationSelection, SelectAndMetricNotifyOnlyOnChange)
{
    QuantOptimizationSelection selection;
    int changes = 0;
    const Subscription watch = selection.changes().subscribe([&changes] { ++changes; });
    EXPECT_EQ(selection.selectedPoint(), nullptr);
    const OptimizationResultPoint &point = selection.results()->points().at(5);
    selection.select(point);
    selection.select(point);
    // Compared by address: the selection hands back the point held in the results, not a copy.
    EXPECT_EQ(selection.selectedPoint(), &point);
    selection.setMetric(OptimizationMetric::sharpeRatio);
    selection.setMetric(OptimizationMetric::maxDrawdown);
    EXPECT_EQ(selection.metric(), OptimizationMetric::maxDrawdown);
    // Four calls give two notices. The repeated select and the Sharpe metric, which is already the
    // starting one, stay silent.
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace tavrin
