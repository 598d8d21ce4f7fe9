#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

OptimizationResultPoint point(const char *id, double x, double y, std::vector<std::pair<OptimizationMetric, double>> metrics,
                              OptimizationPointStatus status = OptimizationPointStatus::tested)
{
    return OptimizationResultPoint(QString::fromLatin1(id), {{u"x"_s, x}, {u"y"_s, y}}, std::move(metrics), status);
}

TEST(OptimizationResults, RanksLooksUpAndFormats)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OptimizationResults results(
        OptimizationParameterAxis(u"x"_s, u"X"_s, {1, 2}, {{2.0, u"two"_s}}), OptimizationParameterAxis(u"y"_s, u"Y"_s, {1}),
        {point("a", 1, 1, {{OptimizationMetric::totalReturn, 4.5}, {OptimizationMetric::maxDrawdown, 7.0}}),
         point("b", 2, 1, {{OptimizationMetric::totalReturn, 7.0}, {OptimizationMetric::maxDrawdown, 4.5}}),
         point("empty", 3, 1, {}),
         point("nan", 4, 1, {{OptimizationMetric::totalReturn, nan}, {OptimizationMetric::maxDrawdown, 1.0}}),
         point("later", 2, 1, {{OptimizationMetric::winRate, 50}}, OptimizationPointStatus::untested),
         OptimizationResultPoint(u"no-y"_s, {{u"x"_s, 9}}, {{OptimizationMetric::totalReturn, 1}}, OptimizationPointStatus::tested)});
    const auto ids = [](const std::vector<const OptimizationResultPoint *> &points) {
        QStringList out;
        for (const OptimizationResultPoint *p : points)
            out.append(p->id());
        return out;
    };
    EXPECT_EQ(ids(results.ranked(OptimizationMetric::totalReturn)), (QStringList{u"b"_s, u"a"_s, u"no-y"_s}));
    EXPECT_EQ(ids(results.ranked(OptimizationMetric::maxDrawdown)), (QStringList{u"nan"_s, u"b"_s, u"a"_s}));
    EXPECT_EQ(results.testedValues(OptimizationMetric::totalReturn), (std::vector<double>{4.5, 7.0, 1}));
    EXPECT_FALSE(results.points()[2].isTested());
    ASSERT_TRUE(results.pointAt(3, 1));
    EXPECT_EQ(results.pointAt(2, 1)->id(), u"later"_s);
    EXPECT_FALSE(results.pointAt(9, 1));
    EXPECT_FALSE(results.pointAt(5, 5));
    EXPECT_EQ(results.xAxis().format(12.0), u"12"_s);
    EXPECT_EQ(results.xAxis().format(12.5), u"12.5"_s);
    EXPECT_EQ(results.xAxis().format(2.0), u"two"_s);
    const OptimizationResults empty(OptimizationParameterAxis(u"x"_s, u"X"_s, {}), OptimizationParameterAxis(u"y"_s, u"Y"_s, {}), {});
    EXPECT_TRUE(empty.ranked(OptimizationMetric::sharpeRatio).empty());
    EXPECT_FALSE(empty.pointAt(0, 0));
    EXPECT_EQ(optimizationMetricName(OptimizationMetric::winRate), u"OptimizationMetric.winRate"_s);
}

} // namespace
} // namespace tavrin
