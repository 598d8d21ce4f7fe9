#pragma once

#include "app/quant/adapters/replay/quant_cash_broker.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// The handle of a read's worker: a thread of its own over deep copies of
// what the read needs. kill() asks it to end; it stops within one
// journal line's work.
class QuantReplayWorker {
public:
    virtual ~QuantReplayWorker() = default;
    virtual void kill() = 0;
};

// One cash read on its own worker, with its result and the confirmation
// that the worker has ended. The result is never delivered before the
// worker is gone: a value that arrives after a cancel is dropped
// (StateError "回放读取已取消"), a failure of the work fails the result with
// a FormatException of its text, a worker that ends without value with
// "Replay reader exited without result". UI thread only.
class QuantReplayTask : public std::enable_shared_from_this<QuantReplayTask> {
public:
    using WorkerFunction = std::function<QuantCashReadReply(const QuantReadCancelled &cancelled)>;
    using ReplyFunction = std::function<JsonObject(QuantCashReadReply reply)>;

    // Starts the worker at once.
    static std::shared_ptr<QuantReplayTask> start(WorkerFunction work, ReplyFunction onReply);
    ~QuantReplayTask();

    // Each may be awaited any number of times.
    QCoro::Task<JsonObject> result() const;
    QCoro::Task<void> cleanup() const;
    bool cleanupConfirmed() const noexcept { return cleanedUp_; }
    bool resultSettled() const noexcept { return resultSettled_; }
    // Called once the clean-up is confirmed (the reader's bookkeeping).
    void onCleanup(std::function<void()> listener) { cleanupListener_ = std::move(listener); }
    // Called when the result fails (the reader's cache).
    void onFailure(std::function<void()> listener) { failureListener_ = std::move(listener); }

    void cancel();
    void retryCleanup();

private:
    QuantReplayTask(ReplyFunction onReply);
    void launch(WorkerFunction work);
    void exitedWith(std::optional<QuantCashReadReply> value, std::optional<QString> error);
    void failResult(std::exception_ptr error);
    void finish();

    ReplyFunction onReply_;
    QPromise<JsonObject> result_;
    QFuture<JsonObject> resultFuture_;
    QPromise<void> cleanup_;
    QFuture<void> cleanupFuture_;
    std::shared_ptr<QuantReplayWorker> worker_;
    std::optional<QuantCashReadReply> value_;
    std::optional<QString> error_;
    bool launched_ = false;
    bool exited_ = false;
    bool cancelled_ = false;
    bool cleanedUp_ = false;
    bool resultSettled_ = false;
    std::function<void()> cleanupListener_;
    std::function<void()> failureListener_;
};

} // namespace tavrin
