#pragma once

#include "app/utils/clock/timer.h"

#include <QLabel>

namespace tavrin {

// "Trading" followed by one, two or three full stops, one more every
// 500 ms on the clock (after three, one again), for as long as it lives.
class TradeLoadingText : public QLabel {
    Q_OBJECT

public:
    static constexpr int intervalMs = 500;

    explicit TradeLoadingText(QWidget *parent = nullptr);

    int dots() const noexcept { return dots_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    int dots_ = 1;
    Timer timer_;
};

} // namespace tavrin
