/*
 * Checks a set of optimization results: ranking by a metric, lookup by two coordinates, the text
 * of axis values, and a set whose metric values come from a separate list. The tests build small
 * sets in memory, with points that lack a metric, hold NaN or an infinity, share a coordinate pair
 * or miss an axis, and compare ids, values or addresses. Ranking and lookup hand back pointers to
 * the points a set holds, so a set must outlive what was taken from it. The index behind the
 * lookup is shared state, which is why one test reads it from two threads at once.
 */
#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The coordinates go under the fixed keys x and y, the same keys that the two axes of the sets
// below are given. Points that need another shape, such as one without a y, are built by hand.
OptimizationResultPoint point(const char *id, double x, double y, std::vector<std::pair<OptimizationMetric, double>> metrics,
                              OptimizationPointStatus status = OptimizationPointStatus::tested)
{
    return OptimizationResultPoint(QString::fromLatin1(id), {{u"x"_s, x}, {u"y"_s, y}}, std::move(metrics), status);
}

TEST(OptimizationResults, RanksLooksUpAndFormats)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Neither the axis values nor the coordinates are regular here: x runs to 9 although the axis
    // lists 1 and 2, and two points share (2, 1).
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
    // Highest return first: 7.0, 4.5, 1. A point with no return, or with NaN for it, is left out,
    // while a missing coordinate does not keep a point out.
    EXPECT_EQ(ids(results.ranked(OptimizationMetric::totalReturn)), (QStringList{u"b"_s, u"a"_s, u"no-y"_s}));
    // A drawdown ranks the other way, lowest first: 1.0, 4.5, 7.0. The point whose return is NaN
    // leads, so a bad value in one metric does not spoil another.
    EXPECT_EQ(ids(results.ranked(OptimizationMetric::maxDrawdown)), (QStringList{u"nan"_s, u"b"_s, u"a"_s}));
    // These come in the order of the set, not by rank, and skip the NaN.
    EXPECT_EQ(results.testedValues(OptimizationMetric::totalReturn), (std::vector<double>{4.5, 7.0, 1}));
    // Its status says tested, but it carries no metric, and that alone makes it count as not
    // tested.
    EXPECT_FALSE(results.points()[2].isTested());
    // The x axis does not list 3, so the lookup goes by the points' coordinates. It also finds
    // points that have no metrics.
    ASSERT_TRUE(results.pointAt(3, 1));
    // Both "b" and "later" lie at (2, 1); the one further on in the set wins, even though it is
    // untested.
    EXPECT_EQ(results.pointAt(2, 1)->id(), u"later"_s);
    // The point with x = 9 has no y, so no pair of coordinates leads to it.
    EXPECT_FALSE(results.pointAt(9, 1));
    EXPECT_FALSE(results.pointAt(5, 5));
    EXPECT_EQ(results.xAxis().format(12.0), u"12"_s);
    EXPECT_EQ(results.xAxis().format(12.5), u"12.5"_s);
    // A label given for the value replaces the number; 12 has none and is written without
    // decimals.
    EXPECT_EQ(results.xAxis().format(2.0), u"two"_s);
    const OptimizationResults empty(OptimizationParameterAxis(u"x"_s, u"X"_s, {}), OptimizationParameterAxis(u"y"_s, u"Y"_s, {}), {});
    EXPECT_TRUE(empty.ranked(OptimizationMetric::sharpeRatio).empty());
    EXPECT_FALSE(empty.pointAt(0, 0));
    EXPECT_TRUE(empty.testedValues(OptimizationMetric::sharpeRatio).empty());
    EXPECT_EQ(optimizationMetricName(OptimizationMetric::winRate), u"OptimizationMetric.winRate"_s);
}

// Values of its own, in point and metric order, over shared points: each
// lands on its point's metric past points with none, one or two metrics;
// ranking and the tested values follow them; the set they came from keeps
// its own.
TEST(OptimizationResults, ASetWithValuesOfItsOwnReadsThemAcrossItsPoints)
{
    // The points carry 2, 0, 1 and 2 metrics, so a replacing list needs five values.
    const OptimizationResults results(
        OptimizationParameterAxis(u"x"_s, u"X"_s, {1, 2, 3}), OptimizationParameterAxis(u"y"_s, u"Y"_s, {1}),
        {point("a", 1, 1, {{OptimizationMetric::totalReturn, 4.5}, {OptimizationMetric::maxDrawdown, 7.0}}),
         point("empty", 2, 1, {}),
         point("one", 3, 1, {{OptimizationMetric::maxDrawdown, 2.0}}),
         point("b", 4, 1, {{OptimizationMetric::maxDrawdown, 1.0}, {OptimizationMetric::totalReturn, 3.0}})});
    // Dealt out in order: 1.0 and 9.0 go to "a", 8.0 to "one", then 7.0 and 6.0 to "b", whose
    // drawdown is stored before its return.
    const OptimizationResults frame = results.withValues({1.0, 9.0, 8.0, 7.0, 6.0});
    ASSERT_EQ(&frame.points()[0], &results.points()[0]);
    struct Case {
        std::size_t point;
        OptimizationMetric metric;
        std::optional<double> own;
        std::optional<double> framed;
    };
    const std::vector<Case> cases = {{0, OptimizationMetric::totalReturn, 4.5, 1.0},
                                     {0, OptimizationMetric::maxDrawdown, 7.0, 9.0},
                                     {1, OptimizationMetric::totalReturn, std::nullopt, std::nullopt},
                                     {2, OptimizationMetric::maxDrawdown, 2.0, 8.0},
                                     {2, OptimizationMetric::winRate, std::nullopt, std::nullopt},
                                     {3, OptimizationMetric::maxDrawdown, 1.0, 7.0},
                                     {3, OptimizationMetric::totalReturn, 3.0, 6.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.point);
        const OptimizationResultPoint &shared = results.points()[c.point];
        EXPECT_EQ(results.valueOf(shared, c.metric), c.own);
        EXPECT_EQ(frame.valueOf(shared, c.metric), c.framed);
        // Asked directly, a point still gives its own value; the replacing one is reached through
        // the set.
        EXPECT_EQ(shared.valueFor(c.metric), c.own);
    }
    EXPECT_EQ(frame.testedValues(OptimizationMetric::totalReturn), (std::vector<double>{1.0, 6.0}));
    ASSERT_EQ(frame.ranked(OptimizationMetric::totalReturn).size(), 2u);
    // The replaced returns are 1.0 for "a" and 6.0 for "b", the own ones 4.5 and 3.0, so the two
    // sets rank the points in opposite order.
    EXPECT_EQ(frame.ranked(OptimizationMetric::totalReturn)[0]->id(), u"b"_s);
    EXPECT_EQ(results.ranked(OptimizationMetric::totalReturn)[0]->id(), u"a"_s);
    EXPECT_EQ(frame.pointAt(3, 1), &results.points()[2]);
}

TEST(OptimizationResults, TiesKeepTheirOrderAndOddKeysNeverMisplacePoints)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OptimizationResults results(
        OptimizationParameterAxis(u"x"_s, u"X"_s, {0, 1}), OptimizationParameterAxis(u"y"_s, u"Y"_s, {0, 1}),
        {point("first", 0, 0, {{OptimizationMetric::sharpeRatio, 1.5}}),
         point("inf", 1, 0, {{OptimizationMetric::sharpeRatio, inf}, {OptimizationMetric::winRate, 50}}),
         point("second", -0.0, 1, {{OptimizationMetric::sharpeRatio, 1.5}}),
         point("nan-x", nan, 1, {{OptimizationMetric::sharpeRatio, 1.5}}),
         point("third", 1, 1, {{OptimizationMetric::sharpeRatio, 1.5}})});
    const auto ids = [](const std::vector<const OptimizationResultPoint *> &points) {
        QStringList out;
        for (const OptimizationResultPoint *p : points)
            out.append(p->id());
        return out;
    };
    // Equal values stay in the order of the set; an infinite value is left
    // out for its metric only.
    EXPECT_EQ(ids(results.ranked(OptimizationMetric::sharpeRatio)),
              (QStringList{u"first"_s, u"second"_s, u"nan-x"_s, u"third"_s}));
    EXPECT_EQ(ids(results.ranked(OptimizationMetric::winRate)), (QStringList{u"inf"_s}));
    // 0 and -0 are one coordinate; NaN is none.
    ASSERT_TRUE(results.pointAt(0, 1));
    EXPECT_EQ(results.pointAt(0, 1)->id(), u"second"_s);
    // NaN equals nothing, itself included, so the point stored with a NaN x cannot be reached even
    // by asking for NaN.
    EXPECT_FALSE(results.pointAt(nan, 1));

    // The index is built once, from whichever thread comes first, and a
    // copy finds its own points.
    auto a = QtConcurrent::run([&] { return results.pointAt(1, 1); });
    auto b = QtConcurrent::run([&] { return results.pointAt(1, 1); });
    // Both lambdas hold the set by reference. Waiting for the two results here makes sure they are
    // done before the set goes out of scope.
    EXPECT_EQ(a.result(), b.result());
    EXPECT_EQ(a.result(), &results.points()[4]);
    // The copy is taken after the index exists, so an index that is carried over must still lead
    // to the copy's points.
    const OptimizationResults copy = results;
    EXPECT_EQ(copy.pointAt(1, 1), &copy.points()[4]);

    const OptimizationParameterAxis axis(u"a"_s, u"A"_s, {});
    // The sign of a negative zero is dropped, in line with 0 and -0 being one coordinate.
    EXPECT_EQ(axis.format(-0.0), u"0"_s);
    EXPECT_EQ(axis.format(0.25), u"0.25"_s);
    EXPECT_EQ(axis.format(-3), u"-3"_s);
}

} // namespace
} // namespace tavrin
