#pragma once

#include "app/utils/clock/clock.h"

#include <memory>

namespace tavrin {

// Wall-clock time and Qt timers (precise, millisecond resolution).
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;

    qint64 nowMs() const override;
    Timer singleShot(std::chrono::milliseconds delay, Callback callback) override;
    Timer repeating(std::chrono::milliseconds interval, Callback callback) override;

private:
    class Host;
    std::shared_ptr<Host> host_;
};

} // namespace tavrin
