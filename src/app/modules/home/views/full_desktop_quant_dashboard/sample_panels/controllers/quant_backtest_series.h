#pragma once

#include <QString>

#include <vector>

namespace tavrin {

// The series the backtest panel draws from one equity curve, all in
// percent: the return of each step, the fall below the running peak and
// the return since the first sample.
struct QuantBacktestSeries {
    static constexpr int distributionBins = 9;

    // (e[i] / e[i-1] - 1) x 100 for i = 1 .. n-1.
    static std::vector<double> stepReturns(const std::vector<double> &equity);
    // (e[i] / max(e[0..i]) - 1) x 100 for every sample; never above zero.
    static std::vector<double> drawdowns(const std::vector<double> &equity);
    // (e[i] / e[0] - 1) x 100 for every sample.
    static std::vector<double> cumulativeReturns(const std::vector<double> &equity);
    // Nine counters 2/3 of a percent wide from -3 % to +3 %; returns
    // beyond fall into the end bins.
    static std::vector<double> distribution(const std::vector<double> &returns);
    // A curve with fewer than two samples has no chart.
    static bool drawable(const std::vector<double> &equity) { return equity.size() >= 2; }
};

// The y range and left labels of the cumulative line chart.
struct QuantLineAxis {
    double lo = 0;
    double hi = 0;
    double span = 1;
    double step = 1;
    double minY = 0;
    double maxY = 0;

    static QuantLineAxis of(const std::vector<double> &values);
};

// The y range, grid and bar geometry of the bar charts. Drawdown mode
// hangs the bars below zero over at least one percent.
struct QuantBarsAxis {
    static constexpr int firstYear = 2018;

    double lo = 0;
    double hi = 0;
    double span = 1;
    double gridStep = 0.25;
    int labelEvery = 1;
    double barWidth = 3;

    static QuantBarsAxis of(const std::vector<double> &values, bool drawdown, bool compact);
    // The fixed year scale under the bars: round(2018 + index x 6 / n).
    static int yearLabel(int index, int count);
};

// A left axis label: the value without decimals and "%".
QString quantAxisPercent(double value);

} // namespace tavrin
