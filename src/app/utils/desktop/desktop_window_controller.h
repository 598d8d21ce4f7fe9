#pragma once

#include "app/utils/desktop/window_channel.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>

#include <memory>

namespace tavrin {

// The window's full-screen state and switch over the platform's window
// channel. Without a channel (no platform implementation) the window is
// taken as not in full screen and the switch does nothing.
class DesktopWindowController {
public:
    // Process-wide; false at first use.
    static const Observable<bool> &isFullScreen();
    // Asks the channel and publishes a boolean answer.
    static QCoro::Task<void> refreshFullScreenState();
    // Asks for the opposite of isFullScreen; publishes and answers the
    // state reached, or false (publishing nothing) on an empty answer or
    // without a channel. Failures of the channel propagate.
    static QCoro::Task<bool> toggleFullScreen();

    // Installs the platform implementation (nullptr removes it).
    static void setChannel(std::shared_ptr<WindowChannel> channel);
    // Removes the channel and forgets the state (tests).
    static void resetForTesting();

    DesktopWindowController() = delete;
};

} // namespace tavrin
