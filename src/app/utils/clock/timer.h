#pragma once

#include <memory>
#include <utility>

namespace tavrin {

// What a clock offers its timer handles: cancel a timer, ask whether it
// is still pending. Implemented by each clock.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual void cancelTimer(unsigned long long id) = 0;
    virtual bool isTimerActive(unsigned long long id) const = 0;
};

// The handle of a scheduled timer. A single-shot timer is active until it
// fires or is cancelled, a repeating one until it is cancelled. Destroying
// the handle cancels the timer, so a timer never outlives its owner.
// Move-only; safe to use after its clock has gone.
class Timer {
public:
    Timer() = default;
    Timer(std::weak_ptr<TimerSource> source, unsigned long long id) : source_(std::move(source)), id_(id) {}
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;
    Timer(Timer &&other) noexcept : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
    Timer &operator=(Timer &&other) noexcept
    {
        if (this != &other) {
            cancel();
            source_ = std::move(other.source_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Timer() { cancel(); }

    bool isActive() const
    {
        const auto source = source_.lock();
        return source && id_ != 0 && source->isTimerActive(id_);
    }

    void cancel()
    {
        const auto id = std::exchange(id_, 0);
        if (id == 0)
            return;
        if (const auto source = source_.lock())
            source->cancelTimer(id);
        source_.reset();
    }

private:
    std::weak_ptr<TimerSource> source_;
    unsigned long long id_ = 0;
};

} // namespace tavrin
