#pragma once

namespace tavrin {

// What the realtime connection reads of the hidden debug console: whether
// it is unlocked, so that keep-alive frames and replies are counted for its
// monitor. The console registers its implementation in the container.
class DebugConsoleState {
public:
    virtual ~DebugConsoleState() = default;
    virtual bool isUnlocked() const = 0;
};

} // namespace tavrin
