#pragma once

// Counting events in sliding windows of time, for the benchmarks that
// check how often a view repaints, and the UI thread's time per display
// frame.

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <numeric>
#include <vector>

namespace tavrin {

// The most of the times (in order) that fall within any span of `spanMs`.
inline qint64 mostWithin(const std::vector<qint64> &atMs, qint64 spanMs)
{
    qint64 most = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < atMs.size(); ++i) {
        while (atMs[i] - atMs[first] >= spanMs)
            ++first;
        most = std::max<qint64>(most, qint64(i - first + 1));
    }
    return most;
}

// The most of the times that fall within one slot of `slot` length (a
// display frame of the wall clock: [0, slot), [slot, 2 slot), ...).
inline qint64 mostPerSlot(const std::vector<qint64> &at, qint64 slot)
{
    qint64 most = 0;
    qint64 inSlot = 0;
    qint64 current = -1;
    for (const qint64 time : at) {
        const qint64 index = time / slot;
        inSlot = index == current ? inSlot + 1 : 1;
        current = index;
        most = std::max(most, inSlot);
    }
    return most;
}

// The UI thread's processor time: its wall time less the time other
// processes of a busy machine took the processor from it.
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The same in milliseconds.
inline double threadCpuMs()
{
    return double(threadCpuNs()) / 1e6;
}

// Mean, 99th percentile and worst of a set of timings, in their own unit.
struct Percentiles {
    double mean = 0;
    double p99 = 0;
    double max = 0;

    static Percentiles of(std::vector<double> values)
    {
        Percentiles out;
        if (values.empty())
            return out;
        std::sort(values.begin(), values.end());
        out.mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
        out.p99 = values[values.size() * 99 / 100];
        out.max = values.back();
        return out;
    }
};

// Mean, 99th percentile and worst of per-frame times, in milliseconds.
struct FrameSpread {
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    qint64 over4Ms = 0;

    // Of the first `count` frames of the times.
    static FrameSpread of(const std::vector<qint64> &ns, std::size_t count)
    {
        std::vector<qint64> sorted(ns.begin(), ns.begin() + qsizetype(std::min(count, ns.size())));
        FrameSpread spread;
        if (sorted.empty())
            return spread;
        std::sort(sorted.begin(), sorted.end());
        spread.meanMs = double(std::accumulate(sorted.begin(), sorted.end(), qint64(0))) / double(sorted.size()) * 1e-6;
        spread.p99Ms = double(sorted[sorted.size() * 99 / 100]) * 1e-6;
        spread.maxMs = double(sorted.back()) * 1e-6;
        spread.over4Ms = qint64(std::count_if(sorted.begin(), sorted.end(), [](qint64 t) { return t >= 4000000; }));
        return spread;
    }
};

// The UI thread's wall and processor time summed per 16 ms display frame
// of the wall clock, by the start of each piece of work.
struct DisplayFrameTimes {
    static constexpr qint64 frameMs = 16;
    std::vector<qint64> wallNs;
    std::vector<qint64> cpuNs;

    void add(qint64 startNs, qint64 wall, qint64 cpu)
    {
        const std::size_t frame = std::size_t(startNs / 1000000 / frameMs);
        if (frame >= wallNs.size()) {
            wallNs.resize(frame + 1, 0);
            cpuNs.resize(frame + 1, 0);
        }
        wallNs[frame] += wall;
        cpuNs[frame] += cpu;
    }
};

} // namespace tavrin
