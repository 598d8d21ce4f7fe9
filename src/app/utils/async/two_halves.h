#pragma once

#include <cstddef>
#include <exception>
#include <future>
#include <vector>

namespace tavrin {

// Below this many items a second thread costs more than it saves.
inline constexpr std::size_t kTwoHalvesFrom = 4096;

// Runs work(first, end) over [0, count): as one call for a short range, else
// as up to `parts` consecutive parts side by side (none shorter than half
// of kTwoHalvesFrom), the last on the calling thread, the others on threads of
// their own. For work whose items are independent, each writing only its
// own place. The failure told is the earliest part's, so that it is the one
// a single pass would meet.
template <typename Work>
void inParts(std::size_t count, std::size_t parts, const Work &work)
{
    if (count < kTwoHalvesFrom)
        parts = 1;
    else if (parts > count / (kTwoHalvesFrom / 2))
        parts = count / (kTwoHalvesFrom / 2);
    if (parts < 2) {
        work(std::size_t(0), count);
        return;
    }
    const auto startOf = [count, parts](std::size_t part) { return count * part / parts; };
    std::vector<std::future<void>> earlier;
    earlier.reserve(parts - 1);
    std::exception_ptr last;
    try {
        for (std::size_t part = 0; part + 1 < parts; ++part) {
            earlier.push_back(std::async(std::launch::async,
                                         [&work, first = startOf(part), end = startOf(part + 1)] { work(first, end); }));
        }
        work(startOf(parts - 1), count);
    } catch (...) {
        last = std::current_exception();
    }
    // Every part ends before the failure told leaves: they write the caller's places.
    std::exception_ptr first;
    for (std::future<void> &part : earlier) {
        try {
            part.get();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
    if (last)
        std::rethrow_exception(last);
}

// inParts in two halves.
template <typename Work>
void inTwoHalves(std::size_t count, const Work &work)
{
    inParts(count, 2, work);
}

} // namespace tavrin
