#pragma once

// The timing helpers of the replay benches: wall times of a piece of work
// and their mean, worst 1% and worst.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

namespace tavrin::replaybench {

inline double timedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline std::vector<double> samples(int count, const std::function<void()> &work)
{
    std::vector<double> out;
    for (int i = 0; i < count; ++i)
        out.push_back(timedMs(work));
    return out;
}

inline void print(const char *what, std::vector<double> ms, double goal)
{
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    const double worst = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    std::printf("  %s: mean %.3f ms, worst 1%% %.3f ms, max %.3f ms (goal under %g ms)\n", what, mean, worst, ms.back(),
                goal);
}

} // namespace tavrin::replaybench
