#pragma once

#include "support/test_support.h"

#include <exception>
#include <optional>
#include <type_traits>

namespace tavrin::test {

// runTask for a task that may fail: the failure is thrown here. QCoro 0.8's
// waitFor never returns when the awaited task throws, so the task is wrapped
// in one that catches.
template <typename T>
T runTaskOrThrow(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        runTask([](QCoro::Task<T> inner, std::exception_ptr *out) -> QCoro::Task<void> {
            try {
                co_await std::move(inner);
            } catch (...) {
                *out = std::current_exception();
            }
        }(std::move(task), &failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> result = runTask([](QCoro::Task<T> inner, std::exception_ptr *out) -> QCoro::Task<std::optional<T>> {
            try {
                co_return co_await std::move(inner);
            } catch (...) {
                *out = std::current_exception();
            }
            co_return std::nullopt;
        }(std::move(task), &failure));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}

} // namespace tavrin::test
