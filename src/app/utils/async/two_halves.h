#pragma once

#include <cstddef>
#include <exception>
#include <future>

namespace tavrin {

// Below this many items a second thread costs more than it saves.
inline constexpr std::size_t kTwoHalvesFrom = 4096;

// Runs work(first, end) over [0, count): as one call for a short range, else
// as two halves side by side, the first on a thread of its own. For work
// whose items are independent, each writing only its own place. The failure
// told is the earlier half's, so that it is the one a single pass would meet.
template <typename Work>
void inTwoHalves(std::size_t count, const Work &work)
{
    if (count < kTwoHalvesFrom) {
        work(std::size_t(0), count);
        return;
    }
    const std::size_t half = count / 2;
    std::future<void> firstHalf = std::async(std::launch::async, [&work, half] { work(std::size_t(0), half); });
    std::exception_ptr later;
    try {
        work(half, count);
    } catch (...) {
        later = std::current_exception();
    }
    firstHalf.get();
    if (later)
        std::rethrow_exception(later);
}

} // namespace tavrin
