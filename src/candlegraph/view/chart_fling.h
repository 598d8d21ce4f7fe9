#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

namespace tavrin {

// The chart's fling after a drag: a scroll from the offset at release to
// that offset plus the release velocity times the fling ratio, over a fixed
// time on a decelerating curve, stopped where it meets either end of the
// history.
class ChartFling {
public:
    static constexpr std::chrono::milliseconds duration{600};

    ChartFling() = delete;

    // Progress of the decelerating curve at time fraction t in [0, 1]:
    // 1 - (1 - t)^2.
    static double curve(double t);
    // Where a fling released at scrollX with velocity (view pixels per
    // second) ends when no end stops it.
    static double target(double scrollX, double velocity, double flingRatio);

    // One tick of a running fling.
    struct Tick {
        double scrollX;
        // Which end the fling reached: true the newest, false the oldest;
        // nothing while it runs between them. Reaching an end stops it.
        std::optional<bool> reachedEnd;
    };
    // The tick for the animation's value.
    static Tick tick(double value, double maxScrollOffset);
};

// The horizontal release velocity of a drag, from the pointer positions of
// its last moments.
class ChartDragVelocity {
public:
    // Pointer samples older than this before the newest one are not used.
    static constexpr qint64 windowMs = 100;

    void reset();
    // A pointer position (view x) at an event time in milliseconds.
    void add(qint64 timeMs, double x);
    // View pixels per second; 0 without two samples apart in time.
    double velocity() const;

private:
    struct Sample {
        qint64 timeMs;
        double x;
    };
    static constexpr int capacity = 20;
    Sample samples_[capacity] = {};
    int count_ = 0;
    int next_ = 0;
};

} // namespace tavrin
