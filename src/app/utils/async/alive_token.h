#pragma once

#include <memory>

namespace tavrin {

// The guard of an object's work that outlives a wait. The object keeps the
// token as a member; a coroutine or callback takes a watch of it before its
// first wait and checks the watch after every wait before it touches the
// object. A watch is gone once the token is destroyed (its owner went) or
// ended (its owner was disposed), and stays gone.
class AliveToken {
public:
    class Watch {
    public:
        Watch() = default;
        // True once the owner has gone or been disposed; also for a watch
        // never taken from a token.
        bool expired() const noexcept { return state_.expired(); }

    private:
        friend class AliveToken;
        explicit Watch(std::weak_ptr<const char> state) : state_(std::move(state)) {}

        std::weak_ptr<const char> state_;
    };

    AliveToken() = default;
    AliveToken(const AliveToken &) = delete;
    AliveToken &operator=(const AliveToken &) = delete;

    Watch watch() const { return Watch(state_); }
    // Ends the token before its owner goes: every watch sees it gone.
    void end() noexcept { state_.reset(); }
    bool isAlive() const noexcept { return state_ != nullptr; }

private:
    std::shared_ptr<const char> state_ = std::make_shared<const char>('\0');
};

} // namespace tavrin
