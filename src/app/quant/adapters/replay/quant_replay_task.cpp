/*
 * Runs one read on its own thread and settles two futures on the owner's thread: the result and
 * the confirmation that the worker has ended. launch() and exitedWith() each set one flag and call
 * finish(), which acts once both are set. cancel() fails the result at once, while the clean-up
 * future still waits for the thread to end.
 */
#include "app/quant/adapters/replay/quant_replay_task.h"

#include "app/quant/host/quant_failure_text.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QPointer>
#include <QThread>

namespace tavrin {

namespace {

// The worker's side: what it hands back once it has ended.
struct WorkerOutcome {
    std::optional<QuantCashReadReply> value;
    std::optional<QString> error;
};

class ThreadWorker final : public QuantReplayWorker {
public:
    explicit ThreadWorker(std::shared_ptr<std::atomic<bool>> stop) : stop_(std::move(stop)) {}
    // Only raises the flag; the thread ends when the work next polls it and returns or throws.
    void kill() override { stop_->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> stop_;
};

} // namespace

QuantReplayTask::QuantReplayTask(ReplyFunction onReply) : onReply_(std::move(onReply))
{
    result_.start();
    resultFuture_ = result_.future();
    cleanup_.start();
    cleanupFuture_ = cleanup_.future();
}

QuantReplayTask::~QuantReplayTask()
{
    if (!resultSettled_)
        result_.finish();
    if (!cleanedUp_)
        cleanup_.finish();
}

std::shared_ptr<QuantReplayTask> QuantReplayTask::start(WorkerFunction work, ReplyFunction onReply)
{
    // The shared pointer must exist before launch(), which takes weak_from_this() for the thread's
    // end signal.
    std::shared_ptr<QuantReplayTask> task(new QuantReplayTask(std::move(onReply)));
    task->launch(std::move(work));
    return task;
}

void QuantReplayTask::launch(WorkerFunction work)
{
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto outcome = std::make_shared<WorkerOutcome>();
    QThread *thread = QThread::create([work = std::move(work), stop, outcome] {
        try {
            // An exception must not leave the thread function, so it is carried over as text and
            // rethrown as a result failure by finish().
            outcome->value = work([stop] { return stop->load(); });
        } catch (...) {
            outcome->error = quantFailureText(std::current_exception());
        }
    });
    // Held weakly, so a dropped task does not stop the thread object from being deleted when the
    // thread ends.
    std::weak_ptr<QuantReplayTask> weak = weak_from_this();
    // The thread object lives on this thread: its end arrives here queued.
    QObject::connect(thread, &QThread::finished, thread, [weak, thread, outcome] {
        thread->deleteLater();
        if (const auto task = weak.lock())
            task->exitedWith(std::move(outcome->value), std::move(outcome->error));
    });
    worker_ = std::make_shared<ThreadWorker>(stop);
    thread->start();
    launched_ = true;
    if (cancelled_)
        retryCleanup();
    finish();
}

QCoro::Task<JsonObject> QuantReplayTask::result() const
{
    // The coroutine awaits its own copy of the future and does not touch the member again after it
    // suspends.
    QFuture<JsonObject> future = resultFuture_;
    co_return co_await future;
}

QCoro::Task<void> QuantReplayTask::cleanup() const
{
    QFuture<void> future = cleanupFuture_;
    co_await future;
}

void QuantReplayTask::exitedWith(std::optional<QuantCashReadReply> value, std::optional<QString> error)
{
    value_ = std::move(value);
    error_ = std::move(error);
    exited_ = true;
    finish();
}

void QuantReplayTask::failResult(std::exception_ptr error)
{
    // The first settlement wins: after a cancel, the worker's own failure neither replaces the
    // error nor calls the listener again.
    if (resultSettled_)
        return;
    resultSettled_ = true;
    result_.setException(error);
    result_.finish();
    if (failureListener_)
        failureListener_();
}

void QuantReplayTask::finish()
{
    if (!launched_ || !exited_ || cleanedUp_)
        return;
    // The clean-up listener may drop the last outside reference to this task, so one is held until
    // the method returns.
    const std::shared_ptr<QuantReplayTask> self = shared_from_this();
    cleanedUp_ = true;
    cleanup_.finish();
    if (!resultSettled_) {
        if (value_ && !error_) {
            try {
                JsonObject result = onReply_(std::move(*value_));
                resultSettled_ = true;
                result_.addResult(std::move(result));
                result_.finish();
            } catch (...) {
                // A throwing reply function leaves resultSettled_ false, so the failure can still
                // be recorded as the result.
                failResult(std::current_exception());
            }
        } else {
            failResult(std::make_exception_ptr(
                FormatException(error_.value_or(QStringLiteral("Replay reader exited without result")))));
        }
    }
    if (cleanupListener_)
        cleanupListener_();
}

void QuantReplayTask::cancel()
{
    // Once the worker's end is confirmed, the result is settled and a cancel changes nothing.
    if (cleanedUp_)
        return;
    cancelled_ = true;
    failResult(std::make_exception_ptr(StateError(QStringLiteral("回放读取已取消"))));
    retryCleanup();
}

void QuantReplayTask::retryCleanup()
{
    if (cancelled_ && !exited_ && worker_)
        worker_->kill();
}

} // namespace tavrin
