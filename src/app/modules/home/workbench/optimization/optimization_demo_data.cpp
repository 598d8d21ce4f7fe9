/*
 * Builds a repeatable grid of optimisation results from smooth formulas, with no random source.
 * Each pair of lengths is mapped to a position in a unit square, where three bell-shaped hills
 * give a quality between 0 and 1. The metrics are derived from that quality plus small ripples,
 * and two of them then shape the pair's equity curve.
 */
#include "app/modules/home/workbench/optimization/optimization_demo_data.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kShortCount = 26;
constexpr int kLongCount = 33;

// A bell-shaped hill that is 1 at its centre (cu, cw) and falls towards 0; su and sw set its width
// in each direction and must not be 0.
double gauss(double u, double w, double cu, double su, double cw, double sw)
{
    const double a = (u - cu) / su;
    const double b = (w - cw) / sw;
    return std::exp(-0.5 * (a * a + b * b));
}

} // namespace

std::vector<double> OptimizationDemoData::equityCurve(int seed, double totalReturn, double maxDrawdown)
{
    std::vector<double> curve;
    curve.reserve(36);
    for (int t = 0; t < 36; ++t) {
        // Dividing by 35 makes the last of the 36 steps reach the full return: with a return of 20
        // the trend runs from 1.0 to 1.2.
        const double trend = 1 + (totalReturn / 100) * (t / 35.0);
        // The seed only shifts the phases. The second term is never positive, so a larger drawdown
        // deepens the dips. With seed 0 both sines are 0 at the first step and the curve starts at
        // exactly 100.
        const double wave = 1 + 0.018 * std::sin(0.81 * t + seed) -
                            0.35 * (maxDrawdown / 100) * std::abs(std::sin(0.29 * t + 0.17 * seed));
        curve.push_back(100 * trend * wave);
    }
    return curve;
}

OptimizationResults OptimizationDemoData::create()
{
    std::vector<double> shorts;
    for (int j = 0; j < kShortCount; ++j)
        shorts.push_back(10 + 2 * j);
    std::vector<double> longs;
    for (int i = 0; i < kLongCount; ++i)
        longs.push_back(100 + 5 * i);

    std::vector<OptimizationResultPoint> points;
    points.reserve(kShortCount * kLongCount);
    // The short length varies fastest, so the pair (i, j) lands at index 26 * i + j. The lengths
    // repeat the axis formulas above and must stay equal to them.
    for (int i = 0; i < kLongCount; ++i) {
        for (int j = 0; j < kShortCount; ++j) {
            const int s = 10 + 2 * j;
            const int l = 100 + 5 * i;
            // The divisors are the counts less one, which maps both axes onto 0 to 1; a changed
            // count needs a changed divisor.
            const double u = j / 25.0;
            const double w = i / 32.0;
            const double g1 = gauss(u, w, 0.28, 0.13, 0.36, 0.17);
            const double g2 = gauss(u, w, 0.73, 0.16, 0.67, 0.19);
            const double g3 = gauss(u, w, 0.49, 0.32, 0.53, 0.28);
            // The hills overlap, so the sum can pass 1. At the centre of the first, 0.88 plus
            // about 0.47 * 0.67 from the third already gives roughly 1.19, which is cut to 1.
            const double q = std::clamp(0.88 * g1 + 0.74 * g2 + 0.47 * g3, 0.0, 1.0);
            const double n = 0.012 * std::sin(0.82 * j + 0.63 * i) + 0.008 * std::cos(0.37 * j - 0.91 * i);
            const double sharpe = std::clamp(0.35 + 1.62 * q + n, 0.3, 2.0);
            const double totalReturn = 5.5 + 34 * q + 2 * std::sin(5.4 * u + 2.7 * w);
            // Drawdown shrinks as quality grows, but the last term adds up to 1.2 around the first
            // hill, so its good results carry somewhat more risk than those of the second.
            const double maxDrawdown = 4.1 + 9 * (1 - q) + 1.2 * (1 - g2) * g1;
            const double winRate = 49 + 15 * q + 20 * n;
            points.emplace_back(u"ma-"_s + QString::number(s) + u'-' + QString::number(l),
                                std::vector<std::pair<QString, double>>{{u"short_ma"_s, s}, {u"long_ma"_s, l}},
                                std::vector<std::pair<OptimizationMetric, double>>{
                                    {OptimizationMetric::sharpeRatio, sharpe},
                                    {OptimizationMetric::totalReturn, totalReturn},
                                    {OptimizationMetric::maxDrawdown, maxDrawdown},
                                    {OptimizationMetric::winRate, winRate}},
                                OptimizationPointStatus::tested, std::nullopt,
                                equityCurve(j + 11 * i, totalReturn, maxDrawdown));
        }
    }
    return OptimizationResults(OptimizationParameterAxis(u"short_ma"_s, u"短期均线 (short_ma)"_s, std::move(shorts)),
                               OptimizationParameterAxis(u"long_ma"_s, u"长期均线 (long_ma)"_s, std::move(longs)),
                               std::move(points));
}

} // namespace tavrin
