#pragma once

#include <QCoroTask>

#include <optional>

namespace tavrin {

// The platform side of the window's full-screen control. Each method
// answers a boolean, or none when the platform gave an empty answer.
class WindowChannel {
public:
    virtual ~WindowChannel() = default;

    // "isFullScreen": whether the window is in full screen now.
    virtual QCoro::Task<std::optional<bool>> isFullScreen() = 0;
    // "setFullScreen": asks for the state; answers the state reached.
    virtual QCoro::Task<std::optional<bool>> setFullScreen(bool fullScreen) = 0;
};

} // namespace tavrin
