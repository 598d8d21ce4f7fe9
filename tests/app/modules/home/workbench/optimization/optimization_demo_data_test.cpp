/*
 * Checks the generated demonstration results against values that a Python script computes from the
 * same formulas. The script prints one line per point, and the test walks both lists by index, so
 * they must run in the same order. It needs a python3 that the system can find; without one the
 * test fails rather than being skipped.
 */
#include "app/modules/home/workbench/optimization/optimization_demo_data.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The demonstration formulas written again in Python, from their own
// description: one line per point, "id sharpe return drawdown win curve...".
constexpr char kRecompute[] = R"(
import math
def g(u, w, cu, su, cw, sw):
    return math.exp(-0.5 * (((u - cu) / su) ** 2 + ((w - cw) / sw) ** 2))
for i in range(33):
    for j in range(26):
        s, l = 10 + 2 * j, 100 + 5 * i
        u, w = j / 25, i / 32
        g1 = g(u, w, 0.28, 0.13, 0.36, 0.17)
        g2 = g(u, w, 0.73, 0.16, 0.67, 0.19)
        g3 = g(u, w, 0.49, 0.32, 0.53, 0.28)
        q = min(1.0, max(0.0, 0.88 * g1 + 0.74 * g2 + 0.47 * g3))
        n = 0.012 * math.sin(0.82 * j + 0.63 * i) + 0.008 * math.cos(0.37 * j - 0.91 * i)
        sharpe = min(2.0, max(0.3, 0.35 + 1.62 * q + n))
        ret = 5.5 + 34 * q + 2 * math.sin(5.4 * u + 2.7 * w)
        dd = 4.1 + 9 * (1 - q) + 1.2 * (1 - g2) * g1
        win = 49 + 15 * q + 20 * n
        k0 = j + 11 * i
        curve = [100 * (1 + (ret / 100) * (t / 35)) * (1 + 0.018 * math.sin(0.81 * t + k0)
                 - 0.35 * (dd / 100) * abs(math.sin(0.29 * t + 0.17 * k0))) for t in range(36)]
        print("ma-%d-%d" % (s, l), repr(float(s)), repr(float(l)), repr(sharpe), repr(ret), repr(dd), repr(win),
              " ".join(repr(c) for c in curve))
)";

TEST(OptimizationDemoData, MatchesAnIndependentRecomputationOfItsFormulas)
{
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, QString::fromUtf8(kRecompute)});
    // This is also false when the interpreter could not be started, not just after 60 seconds.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The output ends with a line break, which would give an empty last row, 859 instead of 858,
    // if empty parts were kept.
    const QStringList rows = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);

    const OptimizationResults demo = OptimizationDemoData::create();
    // 33 long averages times 26 short ones make 858. The short one changes fastest, so point n has
    // i = n / 26 and j = n % 26.
    ASSERT_EQ(demo.points().size(), size_t(858));
    ASSERT_EQ(rows.size(), 858);
    EXPECT_EQ(demo.xAxis().id(), u"short_ma"_s);
    EXPECT_EQ(demo.xAxis().label(), u"短期均线 (short_ma)"_s);
    EXPECT_EQ(demo.yAxis().id(), u"long_ma"_s);
    EXPECT_EQ(demo.yAxis().label(), u"长期均线 (long_ma)"_s);
    EXPECT_EQ(demo.xAxis().values().size(), size_t(26));
    EXPECT_EQ(demo.yAxis().values().size(), size_t(33));
    EXPECT_TRUE(demo.xAxis().valueLabels().empty());
    EXPECT_EQ(demo.points().front().id(), u"ma-10-100"_s);
    // The last point has j = 25 and i = 32: 10 + 2 * 25 = 60 and 100 + 5 * 32 = 260.
    EXPECT_EQ(demo.points().back().id(), u"ma-60-260"_s);

    // In the order in which the script prints its metrics, since metric m is compared with field 3
    // + m.
    const std::array metrics = {OptimizationMetric::sharpeRatio, OptimizationMetric::totalReturn,
                                OptimizationMetric::maxDrawdown, OptimizationMetric::winRate};
    for (size_t n = 0; n < demo.points().size(); ++n) {
        const OptimizationResultPoint &point = demo.points()[n];
        const QStringList fields = rows[qsizetype(n)].split(u' ');
        // The id, two parameters and four metrics come before the 36 curve values, so the curve
        // starts at field 7.
        ASSERT_EQ(fields.size(), 7 + 36);
        SCOPED_TRACE(fields[0].toStdString());
        EXPECT_EQ(point.id(), fields[0]);
        EXPECT_TRUE(point.isTested());
        EXPECT_FALSE(point.reason());
        ASSERT_EQ(point.parameters().size(), size_t(2));
        // Parameters are whole numbers and must match exactly. Metrics and curve values get a
        // tolerance, because sine and exponential may differ in the last digits between math
        // libraries.
        EXPECT_EQ(point.parameters()[0], (std::pair{u"short_ma"_s, fields[1].toDouble()}));
        EXPECT_EQ(point.parameters()[1], (std::pair{u"long_ma"_s, fields[2].toDouble()}));
        ASSERT_EQ(point.metrics().size(), size_t(4));
        for (size_t m = 0; m < metrics.size(); ++m) {
            EXPECT_EQ(point.metrics()[m].first, metrics[m]);
            EXPECT_NEAR(point.metrics()[m].second, fields[qsizetype(3 + m)].toDouble(), 1e-9);
        }
        ASSERT_EQ(point.equityCurve().size(), size_t(36));
        for (size_t t = 0; t < 36; ++t)
            EXPECT_NEAR(point.equityCurve()[t], fields[qsizetype(7 + t)].toDouble(), 1e-9);
    }
    // Every call gives the same content.
    const OptimizationResults again = OptimizationDemoData::create();
    EXPECT_EQ(again.points()[400].metrics(), demo.points()[400].metrics());
}

} // namespace
} // namespace tavrin
