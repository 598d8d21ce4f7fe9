#pragma once

#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavrin {

namespace timelimit {

// The first of the work's outcome and the limit passing.
template <typename T>
struct Race {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiting;
    Timer timer;
    bool done = false;

    void settle()
    {
        done = true;
        timer.cancel();
        // The waiter resumes in a later turn, never inside the settling code.
        if (const std::coroutine_handle<> handle = std::exchange(waiting, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
};

template <typename T>
class RaceAwaiter {
public:
    explicit RaceAwaiter(std::shared_ptr<Race<T>> race) : race_(std::move(race)) {}
    bool await_ready() const noexcept { return race_->done; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { race_->waiting = waiting; }
    T await_resume()
    {
        if (race_->error)
            std::rethrow_exception(race_->error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*race_->value);
    }

private:
    std::shared_ptr<Race<T>> race_;
};

// Follows the work to its end, also after the limit has passed.
template <typename T>
QCoro::Task<void> follow(std::shared_ptr<Race<T>> race, QCoro::Task<T> work)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(work);
            if (!race->done) {
                race->value = true;
                race->settle();
            }
        } else {
            T result = co_await std::move(work);
            if (!race->done) {
                race->value = std::move(result);
                race->settle();
            }
        }
    } catch (...) {
        if (!race->done) {
            race->error = std::current_exception();
            race->settle();
        }
    }
}

} // namespace timelimit

// Waits for the work at most `limit` on the current clock; after that
// throws TimeoutException with the message. The work is not cancelled: it
// runs on to its end unobserved, so whatever it does when it settles (its
// own handlers) still happens.
template <typename T>
QCoro::Task<T> awaitWithin(QCoro::Task<T> work, std::chrono::milliseconds limit, QString timeoutMessage)
{
    auto race = std::make_shared<timelimit::Race<T>>();
    std::weak_ptr<timelimit::Race<T>> weak = race;
    race->timer = Clock::current().singleShot(limit, [weak, timeoutMessage] {
        const auto race = weak.lock();
        if (!race || race->done)
            return;
        race->error = std::make_exception_ptr(TimeoutException(timeoutMessage));
        race->settle();
    });
    // follow() catches everything, so nothing reaches the log.
    startDetached(timelimit::follow<T>(race, std::move(work)), QStringLiteral("a time-limited wait"));
    if constexpr (std::is_void_v<T>)
        co_await timelimit::RaceAwaiter<T>(race);
    else
        co_return co_await timelimit::RaceAwaiter<T>(race);
}

} // namespace tavrin
