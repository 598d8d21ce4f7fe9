#pragma once

#include "app/utils/clock/frame_ticker.h"

#include <QEasingCurve>
#include <QtGlobal>

#include <chrono>
#include <functional>

namespace tavrin {

// A number eased from one value to another over a duration on the current
// clock: it stands where the clock's time puts it and steps at each display
// frame, so that tests move it in virtual time and pictures taken on a
// stopped clock show it at rest. Views use it instead of Qt's animation
// classes, whose own timer the clock does not drive.
class ClockAnimation {
public:
    explicit ClockAnimation(std::chrono::milliseconds duration, QEasingCurve easing = QEasingCurve::Linear);
    ClockAnimation(const ClockAnimation &) = delete;
    ClockAnimation &operator=(const ClockAnimation &) = delete;

    void setDuration(std::chrono::milliseconds duration) { duration_ = duration; }
    std::chrono::milliseconds duration() const noexcept { return duration_; }
    void setEasing(QEasingCurve easing) { easing_ = std::move(easing); }
    // A slower pace steps on the frames of that pace only, and so does its
    // end: a run that falls due between two of them ends on the next.
    void setPace(FramePace pace, quint64 phase = 0) { ticker_.setPace(pace, phase); }

    // Called with the value at each frame of a run, and with the end value
    // when the run ends.
    void onStep(std::function<void(double)> step) { step_ = std::move(step); }
    // Called when a run reaches its end (not when it is stopped).
    void onFinished(std::function<void()> finished) { finished_ = std::move(finished); }

    // Runs from `from` to `to` starting now, replacing a run under way. A
    // run of no duration ends at once.
    void start(double from, double to);
    // Ends a run where it stands, without finishing it.
    void stop();
    // Ends a run and stands at `value`, without stepping or finishing.
    void standAt(double value);
    // Holds a run at `elapsed` after its start: it stands there and moves
    // no more.
    void holdAt(std::chrono::milliseconds elapsed);

    // Moving on frames (not held, not ended).
    bool isRunning() const noexcept { return state_ == State::running; }
    bool isHeld() const noexcept { return state_ == State::held; }
    // Where the run stands now; after it ends or stops, where it ended.
    double value() const;
    double endValue() const noexcept { return to_; }

private:
    enum class State { stopped, running, held };

    double valueAfter(qint64 elapsedMs) const;
    void frame();
    void finish();

    std::chrono::milliseconds duration_;
    QEasingCurve easing_;
    std::function<void(double)> step_;
    std::function<void()> finished_;
    FrameTicker ticker_;
    State state_ = State::stopped;
    double from_ = 0;
    double to_ = 0;
    double rest_ = 0;
    qint64 startMs_ = 0;
};

} // namespace tavrin
