#pragma once

#include "app/utils/clock/timer.h"

#include <QObject>
#include <QPointer>

namespace tavrin {

// Keeps a window from drawing a frame of its own between two frames of
// motion. While something moves on the display frames (a number rolling,
// a row's flash fading), the window is drawn on every frame of slow motion
// anyway; a view that changes in between (a quote arriving, a layout that
// follows it) would otherwise have the window drawn once more just before
// the next of those frames. Such an update instead joins that frame, at
// most one slow-motion frame later, and is drawn together with the motion.
// The first update of a frame, and every update while nothing moves, is
// drawn at once.
class WindowUpdatesOnMotionFrames final : public QObject {
public:
    // Watches the top-level window for as long as it lives.
    static void install(QObject &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowUpdatesOnMotionFrames(QObject &window);
    void release();

    QPointer<QObject> window_;
    // The display frame the window was last drawn in.
    quint64 drawnFrame_ = 0;
    bool drawn_ = false;
    // An update held back waits for this frame, and then goes through.
    Timer held_;
    bool released_ = false;
};

} // namespace tavrin
