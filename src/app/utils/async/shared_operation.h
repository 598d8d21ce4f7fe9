#pragma once

#include "app/utils/async/detached_task.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace tavrin {

// One running piece of work that any number of callers wait for: a task
// can be awaited only once, an operation as often as needed. The work
// starts at construction and runs to its end whether or not anyone waits;
// each `join` completes with its one result or rethrows its one failure.
// Copies share the same work. UI thread only.
template <typename T>
class SharedOperation {
public:
    explicit SharedOperation(QCoro::Task<T> work) : promise_(std::make_shared<QPromise<T>>())
    {
        promise_->start();
        future_ = promise_->future();
        // run() catches everything, so nothing reaches the log.
        startDetached(run(promise_, std::move(work)), QStringLiteral("a shared operation"));
    }

    bool isFinished() const { return future_.isFinished(); }

    QCoro::Task<T> join() const
    {
        // The copy keeps the shared state for the whole wait.
        QFuture<T> future = future_;
        if constexpr (std::is_void_v<T>)
            co_await future;
        else
            co_return co_await future;
    }

private:
    // Not a member coroutine: it owns what it touches, so the operation may
    // go away while the work still runs.
    static QCoro::Task<void> run(std::shared_ptr<QPromise<T>> promise, QCoro::Task<T> work)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(work);
            } else {
                T result = co_await std::move(work);
                promise->addResult(std::move(result));
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    }

    std::shared_ptr<QPromise<T>> promise_;
    QFuture<T> future_;
};

} // namespace tavrin
