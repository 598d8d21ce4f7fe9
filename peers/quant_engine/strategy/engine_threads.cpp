/*
 * Runs one function on several threads at once and keeps those threads for later calls. together
 * queues one pointer to its stack-held job per extra thread, serve takes the entries off and runs
 * them, and eachAtOnce builds on together by handing out task indexes. mutex_ guards the queue,
 * the counters and a job's running count.
 */
#include "quant_engine/strategy/engine_threads.h"

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace tavrin {

EngineThreads &EngineThreads::instance()
{
    // Never destroyed: its threads wait until the process ends.
    static EngineThreads *threads = new EngineThreads;
    return *threads;
}

void EngineThreads::together(std::size_t more, const std::function<void()> &work)
{
    Job job;
    job.work = &work;
    job.running = more;
    {
        const std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < more; ++i) {
            waiting_.push_back(&job);
            if (idle_ > 0) {
                --idle_;
            } else {
                ++made_;
                std::thread([this] { serve(); }).detach();
            }
        }
    }
    wake_.notify_all();
    // The job lives on this stack: it is left only once no thread runs it.
    const auto finish = [&] {
        std::unique_lock lock(mutex_);
        job.done.wait(lock, [&] { return job.running == 0; });
    };
    try {
        work();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void EngineThreads::eachAtOnce(std::size_t count, const std::function<void(std::size_t)> &task)
{
    if (count == 0)
        return;
    // With count 3, together runs the lambda three times and the atomic increment hands out 0, 1
    // and 2. The failures need no lock, as a run writes just the slot of its own index.
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failures(count);
    together(count - 1, [&] {
        const std::size_t index = next++;
        try {
            task(index);
        } catch (...) {
            failures[index] = std::current_exception();
        }
    });
    for (const std::exception_ptr &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

std::size_t EngineThreads::made() const
{
    const std::lock_guard lock(mutex_);
    return made_;
}

void EngineThreads::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !waiting_.empty(); });
        Job *job = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        (*job->work)();
        lock.lock();
        ++idle_;
        // Notified while mutex_ is still held: once the lock is free, the waiting caller may
        // return and destroy the job, condition variable included.
        if (--job->running == 0)
            job->done.notify_all();
    }
}

} // namespace tavrin
