#pragma once

#include "app/utils/clock/frame_ticker.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tavrin {

// The shimmer of the loading placeholders: a white band that sweeps across
// each block once every period, with no pause between sweeps. It moves on
// the clock's display frames only while it runs, so a placeholder that is
// hidden or gone costs nothing, and a run always starts with the band on
// the blocks' left edge. With "reduce motion" on the blocks stay still,
// without the band.
class Shimmer {
public:
    static constexpr int periodMs = 3000;

    explicit Shimmer(QWidget *owner);

    void setRunning(bool running);
    bool isRunning() const noexcept { return running_; }
    // Whether the band moves now: running, and motion not reduced.
    bool isSweeping() const noexcept { return ticker_.isRunning(); }
    // How far the band has come across a block, from 0 to 1.
    double phase() const noexcept { return phase_; }

    // One placeholder block in the owner: the faint tint, and the band at
    // the phase over it while it sweeps.
    void paintBlock(QPainter &painter, const QRectF &block, double radius) const;

private:
    void followMotion();
    void onFrame();

    QPointer<QWidget> owner_;
    FrameTicker ticker_;
    Subscription reduceMotion_;
    bool running_ = false;
    qint64 startedMs_ = 0;
    double phase_ = 0;
};

} // namespace tavrin
