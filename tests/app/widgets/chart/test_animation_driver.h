#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

namespace tavrin {

// Display frames on demand: while installed, every animation of the
// process moves only when the test advances this driver.
class TestAnimationDriver final : public QAnimationDriver {
public:
    TestAnimationDriver() { install(); }
    ~TestAnimationDriver() override { uninstall(); }

    // Animations started since the last frame join the timer through two
    // queued steps (the animation timer, then this driver): deliver both
    // before the frame.
    void advanceBy(qint64 ms)
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        elapsed_ += ms;
        advance();
    }
    qint64 elapsed() const override { return elapsed_; }

private:
    qint64 elapsed_ = 0;
};

} // namespace tavrin
