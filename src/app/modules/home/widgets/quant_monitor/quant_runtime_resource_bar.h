#pragma once

#include "app/utils/clock/clock_animation.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace tavrin {

// The local runtime card's bar: a 7 px track whose filled part eases to a
// new fraction over 650 ms on the clock service (from 0 when first shown),
// or jumps there when motion is reduced or the figure is missing.
class QuantRuntimeResourceBar final : public QWidget {
public:
    static constexpr std::chrono::milliseconds moveDuration{650};

    explicit QuantRuntimeResourceBar(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setFraction(double fraction, bool available);
    // The fraction drawn now (mid-move while one runs).
    double shownFraction() const { return animation_.value(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ClockAnimation animation_;
    QColor color_;
    bool available_ = false;
    bool started_ = false;
};

// The card's 40 x 20 sparkline of a history of percentages: a 1.5 px line
// in the row's colour over its area at 10 % opacity; blank with fewer than
// two samples.
class QuantRuntimeSparkline final : public QWidget {
public:
    explicit QuantRuntimeSparkline(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setHistory(QList<double> history);
    const QList<double> &history() const noexcept { return history_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
    QList<double> history_;
};

} // namespace tavrin
