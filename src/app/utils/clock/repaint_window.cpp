/*
 * Repaints on a slow-motion frame after a request, then opens a window in which further requests
 * only set a flag; if it is set when the window ends, one more repaint follows.
 */
#include "app/utils/clock/repaint_window.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

RepaintWindow::RepaintWindow(std::chrono::milliseconds window, std::function<void()> repaint)
    : window_(window), repaint_(std::move(repaint))
{
}

void RepaintWindow::request()
{
    if (pending_)
        return;
    pending_ = true;
    if (!open_.isActive())
        waitForFrame();
}

void RepaintWindow::cancel()
{
    pending_ = false;
    frame_.cancel();
}

void RepaintWindow::waitForFrame()
{
    frame_ = Clock::current().atNextFrame([this] { repaintAndOpenWindow(); }, FramePace::slowMotion);
}

void RepaintWindow::repaintAndOpenWindow()
{
    // Both steps precede the repaint, so a request made inside it waits for the window's end.
    pending_ = false;
    open_ = Clock::current().singleShot(window_, [this] { windowEnded(); });
    repaint_();
}

void RepaintWindow::windowEnded()
{
    if (pending_)
        waitForFrame();
}

} // namespace tavrin
