#pragma once

#include "app/utils/clock/timer.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace tavrin {

// The one spinner: a turning progress arc, turned by the clock while it
// is shown; by default 36 across in the scheme's primary colour.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    static constexpr int diameter = 36;

    struct Look {
        int diameter = ProgressRing::diameter;
        qreal stroke = 4;
        // The arc's colour in the theme of the ring; the primary colour
        // when empty.
        std::function<QColor(const QWidget *)> color = {};
    };

    explicit ProgressRing(QWidget *parent = nullptr);
    explicit ProgressRing(Look look, QWidget *parent = nullptr);

    // The arc's start, in degrees.
    int angle() const { return angle_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
    Timer spin_;
    int angle_ = 0;
};

// A ring centred in a box that takes the space given.
QWidget *centredProgressRing(ProgressRing::Look look, QWidget *parent = nullptr);

} // namespace tavrin
