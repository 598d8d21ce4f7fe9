#pragma once

#include "app/utils/clock/timer.h"

#include <QWidget>

namespace tavrin {

// A circular progress indicator: an arc in the primary colour that turns on
// the clock while it is shown.
class BusyArc : public QWidget {
    Q_OBJECT

public:
    explicit BusyArc(QWidget *parent = nullptr);

    int angle() const noexcept { return angle_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int angle_ = 0;
    Timer spin_;
};

} // namespace tavrin
