#pragma once

#include "candlegraph/chart_time_viewport.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/main_state.h"

#include <optional>

namespace tavrin {

// The eased motion of a live price line: the newest price glides from the
// price shown to the new close, and the price range moves to a new "nice"
// range (six nice steps high, centred on a multiple of the step) only when
// the data in the window leaves a comfort band around the current one, and
// then glides there. Times are milliseconds since the epoch; the clock is
// whatever the caller advances it to, and it never goes back.
class FinancialRealtimeMotion {
public:
    static constexpr double priceGlideMs = 480;
    static constexpr double rangeGlideMs = 620;
    static constexpr double relativeMinimumRange = 0.00015;
    static constexpr double minimumTicks = 8;
    static constexpr double dataShare = 0.8;
    static constexpr int stepsPerHalfRange = 3;
    static constexpr double comfortBand = 0.72;
    static constexpr qint64 defaultWindowMs = 30000;

    explicit FinancialRealtimeMotion(int fixedLength);

    // Takes new samples (oldest first) at the clock: the newest close
    // becomes the price target, and the range is recomputed over the
    // samples in the window (with the overlay's values). An empty list
    // changes nothing.
    void update(const KLineList &samples, qint64 windowMs, MainState mainState, double clock);
    // Moves the clock (never back) and both glides.
    void advance(double clock);

    // The window ending at the clock, over the current range. Meaningful
    // once an update with samples has set the range.
    ChartTimeViewport viewport() const;
    // The samples to draw: all but the newest as they are, the newest at
    // the eased price, and when the clock is past it one more point at the
    // clock, so that the line reaches the present.
    KLineList displayData() const;

    // The smallest of 1, 2, 2.5, 5 and 10 times a power of ten that is not
    // below x (x > 0).
    static double niceStep(double x);

    int fixedLength() const noexcept { return fixedLength_; }
    std::optional<double> now() const noexcept { return now_; }
    std::optional<double> price() const noexcept { return price_; }
    std::optional<double> targetPrice() const noexcept { return targetPrice_; }
    std::optional<double> center() const noexcept { return center_; }
    std::optional<double> halfRange() const noexcept { return halfRange_; }
    std::optional<double> targetCenter() const noexcept { return targetCenter_; }
    std::optional<double> targetHalfRange() const noexcept { return targetHalfRange_; }
    qint64 windowMs() const noexcept { return windowMs_; }

private:
    struct Extent {
        double lowest;
        double highest;
    };
    Extent extent(const KLineList &samples, qint64 windowMs, MainState mainState) const;
    static std::shared_ptr<KLineEntity> copyAt(const KLineEntity &source, qint64 time, double price);

    int fixedLength_;
    std::optional<double> now_;
    std::optional<double> price_;
    std::optional<double> targetPrice_;
    std::optional<double> fromPrice_;
    double priceStartedAt_ = 0;
    double viewportStartedAt_ = 0;
    std::optional<double> center_;
    std::optional<double> halfRange_;
    std::optional<double> targetCenter_;
    std::optional<double> targetHalfRange_;
    std::optional<double> fromCenter_;
    std::optional<double> fromHalfRange_;
    qint64 windowMs_ = defaultWindowMs;
    KLineList samples_;
};

} // namespace tavrin
