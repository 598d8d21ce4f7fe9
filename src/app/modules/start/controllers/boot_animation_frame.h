#pragma once

#include <chrono>
#include <functional>

namespace tavrin {

// The boot animation as a pure function of its progress t (0 at the start,
// 1 at the end of its 2,800 ms): each phase runs over its own window of t,
// and the frame's drawing values follow from the phases.
struct BootAnimationFrame {
    static constexpr std::chrono::milliseconds duration{2800};

    // Phases, each 0 before its window and 1 after it.
    double sparkIn = 0;
    double sparkOut = 0;
    double bars = 0;
    double rightArrow = 0;
    double leftArrow = 0;
    double settle = 0;
    double wordmark = 0;
    double halo = 0;
    double shineIn = 0;
    double shineOut = 0;

    // The frame at progress t (clamped to 0..1).
    static BootAnimationFrame at(double t);

    // Intensity of the spark at the top of the vertical bar.
    double spark() const { return sparkIn * (1 - sparkOut); }
    // Strength of the bright pass over the whole logo.
    double shine() const { return shineIn * (1 - shineOut); }
    // Scale of the logo; the back curve overshoots 1 briefly.
    double logoScale() const { return 0.985 + 0.015 * settle; }
    double wordmarkOpacity() const;
    // Vertical offset of the wordmark (it slides up into place).
    double wordmarkOffset() const { return 14 * (1 - wordmark); }
    // Horizontal offsets of the arrows (they slide in from the sides).
    double rightArrowOffset() const { return -18 * (1 - rightArrow); }
    double leftArrowOffset() const { return 14 * (1 - leftArrow); }
};

using BootCurve = std::function<double(double)>;

// Cubic ease-out: 1 - (1 - x)^3.
double easeOutCubic(double x);
// Ease-out with a slight overshoot (back, overshoot constant 1.70158).
double easeOutBack(double x);

// A phase over the window [start, end] of t: 0 at or before start, 1 at or
// after end, the curve of the fraction of the window in between.
double bootPhase(const BootCurve &curve, double t, double start, double end);

} // namespace tavrin
