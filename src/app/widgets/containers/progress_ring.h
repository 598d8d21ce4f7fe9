#pragma once

#include "app/utils/clock/timer.h"

#include <QWidget>

namespace tavrin {

// A spinning progress arc in the scheme's primary colour, turned by the
// clock while it is shown.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    static constexpr int diameter = 36;

    explicit ProgressRing(QWidget *parent = nullptr);

    // The arc's start, in degrees.
    int angle() const { return angle_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Timer spin_;
    int angle_ = 0;
};

} // namespace tavrin
