#pragma once

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace tavrin::test {

// A coroutine started at once and watched while the test drives the clock
// and the event loop.
template <typename T>
class Started {
public:
    explicit Started(QCoro::Task<T> task) : state_(std::make_shared<State>())
    {
        runner_ = watch(std::move(task), state_);
    }

    bool done() const { return state_->done; }
    bool failed() const { return state_->done && state_->error; }
    // Waits (real loopback traffic) until the coroutine ends.
    bool finish() const { return waitUntil([this] { return done(); }); }
    std::exception_ptr error() const { return state_->error; }

    // The result; the test fails when the coroutine failed or is running.
    T value() const
        requires(!std::is_void_v<T>)
    {
        EXPECT_TRUE(state_->done);
        if (state_->error)
            std::rethrow_exception(state_->error);
        return *state_->value;
    }

    // The failure, which must be of type E.
    template <typename E>
    E failure() const
    {
        EXPECT_TRUE(state_->done);
        try {
            if (state_->error)
                std::rethrow_exception(state_->error);
        } catch (const E &error) {
            return error;
        }
        ADD_FAILURE() << "the call did not fail with the expected type";
        throw std::logic_error("no failure of the expected type");
    }

private:
    struct Nothing {};
    struct State {
        bool done = false;
        std::optional<std::conditional_t<std::is_void_v<T>, Nothing, T>> value;
        std::exception_ptr error;
    };
    static QCoro::Task<void> watch(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                state->value.emplace(co_await std::move(task));
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    }

    std::shared_ptr<State> state_;
    QCoro::Task<void> runner_;
};

template <typename T>
Started<T> start(QCoro::Task<T> task)
{
    return Started<T>(std::move(task));
}

} // namespace tavrin::test
