/*
 * Holds one process-wide window channel and one full-screen observable, which is set only to
 * states the channel reports. Both coroutines look up shared state again after waiting, since it
 * may have been replaced meanwhile.
 */
#include "app/utils/desktop/desktop_window_controller.h"

namespace tavrin {

namespace {

struct State {
    std::unique_ptr<Observable<bool>> fullScreen;
    std::shared_ptr<WindowChannel> channel;
};

State &state()
{
    static State current;
    return current;
}

Observable<bool> &fullScreen()
{
    if (!state().fullScreen)
        state().fullScreen = std::make_unique<Observable<bool>>(false);
    return *state().fullScreen;
}

} // namespace

const Observable<bool> &DesktopWindowController::isFullScreen()
{
    return fullScreen();
}

QCoro::Task<void> DesktopWindowController::refreshFullScreenState()
{
    // This copy keeps the channel alive across the wait even if setChannel() or resetForTesting()
    // drops it.
    const std::shared_ptr<WindowChannel> channel = state().channel;
    if (!channel)
        co_return;
    if (const std::optional<bool> answer = co_await channel->isFullScreen())
        fullScreen().set(*answer);
}

QCoro::Task<bool> DesktopWindowController::toggleFullScreen()
{
    const std::shared_ptr<WindowChannel> channel = state().channel;
    if (!channel)
        co_return false;
    // The target is the opposite of the last published value, not of a fresh query to the window.
    const std::optional<bool> answer = co_await channel->setFullScreen(!isFullScreen().value());
    if (!answer)
        co_return false;
    fullScreen().set(*answer);
    co_return *answer;
}

void DesktopWindowController::setChannel(std::shared_ptr<WindowChannel> channel)
{
    state().channel = std::move(channel);
}

void DesktopWindowController::resetForTesting()
{
    // Destroys the observable too, so references from isFullScreen() end here.
    state() = State{};
}

} // namespace tavrin
