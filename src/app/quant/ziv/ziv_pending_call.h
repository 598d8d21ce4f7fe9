#pragma once

#include "app/utils/json/json_value.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace tavrin {

// The completion handle of one engine call: completed once, with the body
// of the answer or with a failure. The call that awaits it resumes in a
// later turn of the event loop, never inside the completing code (which
// runs inside the client's stream handlers). Copies share one completion
// (the coroutine machinery may copy an awaiter); one coroutine may await it.
class ZivPendingCall {
public:
    ZivPendingCall();

    // The first completion counts; later ones are ignored.
    void complete(JsonObject body) const;
    void fail(std::exception_ptr error) const;
    bool isDone() const noexcept;

    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(std::coroutine_handle<> waiting) const noexcept;
    // The body, or the failure thrown.
    JsonObject await_resume() const;

private:
    struct State {
        std::optional<JsonObject> body;
        std::exception_ptr error;
        std::coroutine_handle<> waiting;
    };
    void resumeLater() const;

    std::shared_ptr<State> state_;
};

} // namespace tavrin
