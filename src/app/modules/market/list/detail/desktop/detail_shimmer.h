#pragma once

#include "app/utils/clock/timer.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tavrin {

// The shimmer of the loading placeholders: a white band that sweeps across
// each block once every period. It ticks on the clock only while it runs,
// so a placeholder that is hidden or gone costs nothing, and a run always
// starts with the band on the blocks' left edge.
class DetailShimmer {
public:
    static constexpr int periodMs = 3000;

    explicit DetailShimmer(QWidget *owner) : owner_(owner) {}

    void setRunning(bool running);
    bool isRunning() const { return tick_.isActive(); }
    // How far the band has come across a block, from 0 to 1.
    double phase() const { return phase_; }

private:
    QPointer<QWidget> owner_;
    Timer tick_;
    qint64 startedMs_ = 0;
    double phase_ = 0;
};

// One placeholder block: the faint tint with the band at the phase over it.
void drawDetailShimmerBlock(QPainter &painter, const QWidget *context, const QRectF &block, double radius,
                            double phase);

} // namespace tavrin
