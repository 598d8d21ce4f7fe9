#pragma once

#include <QAbstractAnimation>

#include <functional>

namespace tavrin {

// Calls back once per display frame while running: an endless animation of
// the application's animation timer, so frames follow its driver.
class FrameTicker final : public QAbstractAnimation {
public:
    explicit FrameTicker(std::function<void()> onFrame, QObject *parent = nullptr);

    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int currentTime) override;

private:
    std::function<void()> onFrame_;
};

} // namespace tavrin
