#include "app/widgets/window/widget_window_channel.h"

namespace tavrin {

WidgetWindowChannel::WidgetWindowChannel(QWidget *window)
    : window_(window ? window->window() : nullptr)
{
}

QCoro::Task<std::optional<bool>> WidgetWindowChannel::isFullScreen()
{
    if (!window_)
        co_return std::nullopt;
    co_return window_->isFullScreen();
}

QCoro::Task<std::optional<bool>> WidgetWindowChannel::setFullScreen(bool fullScreen)
{
    if (!window_)
        co_return std::nullopt;
    const Qt::WindowStates current = window_->windowState();
    if (fullScreen && !current.testFlag(Qt::WindowFullScreen)) {
        stateBeforeFullScreen_ = current & ~Qt::WindowMinimized;
        window_->setWindowState(current | Qt::WindowFullScreen);
    } else if (!fullScreen && current.testFlag(Qt::WindowFullScreen)) {
        window_->setWindowState(stateBeforeFullScreen_);
    }
    co_return window_->isFullScreen();
}

} // namespace tavrin
