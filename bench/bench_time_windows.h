#pragma once

// Counting events in sliding windows of time, for the benchmarks that
// check how often a view repaints.

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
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

} // namespace tavrin
