/*
 * Starts cash reads as tasks and keeps the newest verified read so that the next one can reuse it.
 * start() and clear() both raise a shared generation number, and a reply or failure changes the
 * kept read only while its own number is still current. The task callbacks hold that state weakly,
 * so a reply that outlives the reader still hands on its result but records nothing.
 */
#include "app/quant/adapters/replay/quant_cash_replay_reader.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QFileInfo>

namespace tavrin {

QuantCashReplayReader::QuantCashReplayReader() : state_(std::make_shared<State>()) {}

std::shared_ptr<QuantReplayTask> QuantCashReplayReader::start(const QString &runDirectory, const JsonObject &schema,
                                                              const JsonObject &runDescription)
{
    // A cancelled task still counts here until its clean-up listener has erased it.
    if (state_->tasks.size() >= std::size_t(kMaxTasks))
        throw StateError(QStringLiteral("已有两个回放读取任务，等待清理确认后重试"));
    const quint64 generation = ++state_->generation;
    // Deep copies: the worker shares nothing with this thread.
    const QString path = QFileInfo(runDirectory).absoluteFilePath();
    const JsonObject schemaCopy = quantJsonClone(schema).asObject();
    const JsonObject description = quantJsonClone(runDescription).asObject();
    const std::shared_ptr<const QuantVerifiedCashRead> cached = state_->cache;
    QuantReplayTask::WorkerFunction work = [path, schemaCopy, description, cached](const QuantReadCancelled &cancelled) {
        return quantCashReplayWork(path, schemaCopy, cached, description, cancelled);
    };
    std::weak_ptr<State> weak = state_;
    QuantReplayTask::ReplyFunction onReply = [weak, generation](QuantCashReadReply reply) {
        const auto state = weak.lock();
        if (state) {
            (reply.reused ? state->reusedReads : state->fullReads) += 1;
            // A late reply from an older read is counted above but not kept. If the newest reply
            // exceeds the size limit, the kept read is cleared, not left at the older one.
            if (state->generation == generation)
                state->cache = reply.verified && reply.verified->retainedCharacters() <= kMaxRetainedCharacters
                                   ? reply.verified
                                   : nullptr;
        }
        return reply.result;
    };
    const std::shared_ptr<QuantReplayTask> task = QuantReplayTask::start(std::move(work), std::move(onReply));
    state_->tasks.insert(task);
    // The task owns its listeners, so a strong pointer inside one would keep the task alive
    // through itself.
    std::weak_ptr<QuantReplayTask> weakTask = task;
    task->onFailure([weak, generation] {
        if (const auto state = weak.lock(); state && state->generation == generation)
            state->cache = nullptr;
    });
    task->onCleanup([weak, weakTask] {
        const auto state = weak.lock();
        const auto done = weakTask.lock();
        if (state && done)
            state->tasks.erase(done);
    });
    return task;
}

void QuantCashReplayReader::clear()
{
    ++state_->generation;
    state_->cache = nullptr;
}

QCoro::Task<void> QuantCashReplayReader::cancelAll()
{
    clear();
    // Works on a copy because clean-up listeners erase from the live set while this coroutine is
    // suspended.
    const std::set<std::shared_ptr<QuantReplayTask>> tasks = state_->tasks;
    for (const std::shared_ptr<QuantReplayTask> &task : tasks)
        task->cancel();
    for (const std::shared_ptr<QuantReplayTask> &task : tasks) {
        QCoro::Task<void> ended = task->cleanup();
        co_await std::move(ended);
    }
}

} // namespace tavrin
