#include "app/widgets/desktop_kit/frame_refresh.h"

#include "app/utils/clock/clock.h"

#include <QEvent>
#include <QWidget>

namespace tavrin {

FrameRefresh::FrameRefresh(QWidget &view, std::function<void()> refresh)
    : QObject(&view), view_(view), refresh_(std::move(refresh))
{
    view.installEventFilter(this);
}

void FrameRefresh::request()
{
    if (!view_.isVisible()) {
        stale_ = true;
        return;
    }
    if (nextFrame_.isActive())
        return;
    nextFrame_ = phase_ ? Clock::current().atNextFrame([this] { run(); }, FramePace::fade, phase_->value)
                        : Clock::current().atNextFrame([this] { run(); });
}

bool FrameRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &view_ && event->type() == QEvent::Show && stale_)
        run();
    return QObject::eventFilter(watched, event);
}

void FrameRefresh::run()
{
    // Shown again, the view refreshed at once: a frame asked for before it
    // hid would refresh it again with the same values.
    nextFrame_.cancel();
    stale_ = false;
    refresh_();
}

} // namespace tavrin
