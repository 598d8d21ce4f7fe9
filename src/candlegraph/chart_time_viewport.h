#pragma once

namespace tavrin {

// The visible window of a time-sharing line: a span of time (milliseconds
// since the epoch) and a span of prices. When a chart has one, its points
// are placed by time instead of by index and the main pane's value range is
// this price span. Immutable; a moving line gets a new one every frame.
class ChartTimeViewport {
public:
    constexpr ChartTimeViewport(double startTime, double endTime, double minPrice, double maxPrice) noexcept
        : startTime_(startTime), endTime_(endTime), minPrice_(minPrice), maxPrice_(maxPrice)
    {
    }

    // Left and right edge of the window.
    constexpr double startTime() const noexcept { return startTime_; }
    constexpr double endTime() const noexcept { return endTime_; }
    // Prices at the bottom and the top of the main pane.
    constexpr double minPrice() const noexcept { return minPrice_; }
    constexpr double maxPrice() const noexcept { return maxPrice_; }

    friend constexpr bool operator==(const ChartTimeViewport &, const ChartTimeViewport &) = default;

private:
    double startTime_;
    double endTime_;
    double minPrice_;
    double maxPrice_;
};

} // namespace tavrin
