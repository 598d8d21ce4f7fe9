#pragma once

#include "app/utils/clock/timer.h"

#include <QColor>
#include <QEasingCurve>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <optional>

namespace tavrin {

// A short implicit animation on the clock's display frames: after start()
// its eased progress runs from 0 to 1 over the length, and the owner is
// told at every display frame to paint again until the end. Idle, the
// progress is 1. Ending with its owner, it calls nobody afterwards.
class ClockTransition {
public:
    ClockTransition(std::chrono::milliseconds length, QEasingCurve curve, std::function<void()> changed);

    // Starts again from 0 (also while running).
    void start();
    double progress() const;
    bool isRunning() const;

    // The curve that starts fast and settles gently (0, 0, 0.58, 1).
    static QEasingCurve easeOut();

private:
    void step();

    std::chrono::milliseconds length_;
    QEasingCurve curve_;
    std::function<void()> changed_;
    Timer frames_;
    std::optional<qint64> startMs_;
};

// The colour between from and to at t (0..1), channel by channel; an absent
// end counts as the other end fully transparent, so a fill fades in or out
// in its own hue. Absent when both ends are.
std::optional<QColor> mixColors(const std::optional<QColor> &from, const std::optional<QColor> &to, double t);

} // namespace tavrin
