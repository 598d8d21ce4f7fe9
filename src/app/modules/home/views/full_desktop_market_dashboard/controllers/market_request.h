#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

namespace tavrin {

// The answer of a market panel's request, or none when it failed: the
// panels show a failure as a notice of their own (the request layer has
// told the user what went wrong).
template <typename T>
QCoro::Task<std::optional<T>> answerOrNone(QCoro::Task<T> call)
{
    try {
        co_return co_await std::move(call);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace tavrin
