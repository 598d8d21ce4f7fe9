#include "app/utils/clock/window_updates_on_motion_frames.h"

#include "app/utils/clock/clock.h"

#include <QCoreApplication>
#include <QEvent>

namespace tavrin {

void WindowUpdatesOnMotionFrames::install(QObject &window)
{
    window.installEventFilter(new WindowUpdatesOnMotionFrames(window));
}

WindowUpdatesOnMotionFrames::WindowUpdatesOnMotionFrames(QObject &window) : QObject(&window), window_(&window) {}

bool WindowUpdatesOnMotionFrames::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest || watched != window_)
        return false;
    const Clock &clock = Clock::current();
    const quint64 frame = clock.displayFrame();
    const bool drawnThisFrame = drawn_ && drawnFrame_ == frame;
    if (released_ || !drawnThisFrame || !clock.isBetweenMotionFrames()) {
        released_ = false;
        held_.cancel();
        drawn_ = true;
        drawnFrame_ = frame;
        return false;
    }
    // The toolkit sends no other request until this one is served, so the
    // one posted when the frame comes draws everything changed meanwhile.
    if (!held_.isActive())
        held_ = Clock::current().atNextFrame([this] { release(); }, FramePace::slowMotion);
    return true;
}

void WindowUpdatesOnMotionFrames::release()
{
    if (!window_)
        return;
    // Posted, not sent: the views that move on this frame ask for their
    // updates in the rest of the beat, and are drawn in the same pass.
    released_ = true;
    QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

} // namespace tavrin
