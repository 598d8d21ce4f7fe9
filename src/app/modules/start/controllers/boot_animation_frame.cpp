/*
 * Turns one progress value into the eased phases of the boot animation, keeping no state between
 * calls. The frame factory clamps the progress, then gives each phase its window and curve.
 */
#include "app/modules/start/controllers/boot_animation_frame.h"

#include <algorithm>

namespace tavrin {

double easeOutCubic(double x)
{
    const double u = 1 - x;
    return 1 - u * u * u;
}

double easeOutBack(double x)
{
    constexpr double overshoot = 1.70158;
    const double u = x - 1;
    // At x = 0.5, u is -0.5 and the result about 1.088, so callers must accept values above 1.
    return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
}

double bootPhase(const BootCurve &curve, double t, double start, double end)
{
    if (t <= start)
        return 0;
    if (t >= end)
        return 1;
    // For the bars at t = 0.28 the fraction is 0.14 / 0.28 = 0.5, which the cubic curve turns into
    // 0.875.
    return curve((t - start) / (end - start));
}

BootAnimationFrame BootAnimationFrame::at(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const auto cubic = [t](double start, double end) { return bootPhase(easeOutCubic, t, start, end); };
    BootAnimationFrame frame;
    frame.sparkIn = cubic(0.0, 0.16);
    frame.sparkOut = cubic(0.30, 0.52);
    frame.bars = cubic(0.14, 0.42);
    frame.rightArrow = cubic(0.46, 0.66);
    frame.leftArrow = cubic(0.54, 0.72);
    frame.settle = bootPhase(easeOutBack, t, 0.62, 0.82);
    frame.wordmark = cubic(0.62, 0.84);
    frame.halo = cubic(0.74, 1.0);
    frame.shineIn = cubic(0.72, 0.78);
    frame.shineOut = cubic(0.78, 0.90);
    return frame;
}

double BootAnimationFrame::wordmarkOpacity() const
{
    return std::clamp(wordmark, 0.0, 1.0);
}

} // namespace tavrin
