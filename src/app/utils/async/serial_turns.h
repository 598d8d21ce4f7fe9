#pragma once

#include <coroutine>
#include <deque>

namespace tavrin {

// Lets coroutines through one at a time, in the order they asked:
//   auto turn = co_await turns.acquire();
// The turn ends when `turn` is destroyed; the next waiter then resumes in
// a later turn of the event loop (never inside the releasing call).
// The object must outlive every coroutine that waits on it.
class SerialTurns {
public:
    class Turn {
    public:
        explicit Turn(SerialTurns *owner) : owner_(owner) {}
        Turn(Turn &&other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn &operator=(Turn &&) = delete;
        ~Turn()
        {
            if (owner_)
                owner_->release();
        }

    private:
        SerialTurns *owner_;
    };

    class Awaiter {
    public:
        explicit Awaiter(SerialTurns &owner) : owner_(owner) {}
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> waiting);
        Turn await_resume() noexcept { return Turn(&owner_); }

    private:
        SerialTurns &owner_;
    };

    Awaiter acquire() { return Awaiter(*this); }
    bool isBusy() const noexcept { return busy_; }

private:
    void release();

    bool busy_ = false;
    std::deque<std::coroutine_handle<>> waiting_;
};

} // namespace tavrin
