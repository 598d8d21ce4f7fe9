#pragma once

#include "app/utils/clock/timer.h"

#include <chrono>

namespace tavrin {

// The five-tap gesture that reaches the debug console: each tap must come
// within 2 s of the previous one (on the clock), and the fifth starts over.
class DebugTapCounter {
public:
    static constexpr int tapsToOpen = 5;
    static constexpr std::chrono::milliseconds resetDelay{2000};

    // Counts a tap; true for the fifth in a row, which sets the count back
    // to 0.
    bool tap();
    int count() const noexcept { return count_; }

private:
    int count_ = 0;
    Timer reset_;
};

} // namespace tavrin
