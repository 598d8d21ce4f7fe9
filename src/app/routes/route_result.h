#pragma once

#include <QVariant>

#include <coroutine>
#include <memory>
#include <optional>

namespace tavrin {

// What a route hands back to the one who opened it when it leaves the
// stack: the value given to `back`, or an invalid QVariant when the route
// was removed otherwise. `co_await` it to wait for that; an opener that
// does not wait simply drops it. The waiting coroutine resumes in a later
// turn of the event loop, never inside the navigation call. Copies share
// one result; one coroutine may wait on it.
class RouteResult {
public:
    class Awaiter;

    RouteResult();

    // The first completion counts.
    void complete(const QVariant &value);
    bool isComplete() const;

    Awaiter operator co_await() const noexcept;

private:
    struct State {
        std::optional<QVariant> value;
        std::coroutine_handle<> waiting;
    };

    std::shared_ptr<State> state_;
};

class RouteResult::Awaiter {
public:
    bool await_ready() const noexcept { return state_->value.has_value(); }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { state_->waiting = waiting; }
    QVariant await_resume() const { return *state_->value; }

private:
    friend class RouteResult;
    explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

} // namespace tavrin
