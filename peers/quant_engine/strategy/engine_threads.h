#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace tavrin {

// The threads a search's trials run on, kept for the life of the process:
// between searches they wait for the next one instead of being made anew
// (a new thread costs its start and the first touches of its stack and of
// its allocator's arena, paid by every search otherwise). Work never waits
// for a free thread: when none is idle one more is made, so searches that
// run at the same time (runs of several clients) each get their threads.
class EngineThreads {
public:
    static EngineThreads &instance();

    // Runs work on the calling thread and on `more` kept threads at once;
    // returns once every one of them has returned. What the calling
    // thread's work throws passes out after that; work on a kept thread
    // must not throw.
    void together(std::size_t more, const std::function<void()> &work);

    // Runs task(0) to task(count - 1) at once, each on a thread of its own
    // (the calling thread and count - 1 kept ones), so that a task may wait
    // for another; returns once all have returned, then passes out what
    // the lowest-numbered failing task threw.
    void eachAtOnce(std::size_t count, const std::function<void(std::size_t)> &task);

    // The threads made so far.
    std::size_t made() const;

private:
    struct Job {
        const std::function<void()> *work = nullptr;
        std::size_t running = 0;
        std::condition_variable done;
    };
    void serve();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job *> waiting_; // one entry per thread a job still needs
    std::size_t idle_ = 0;      // threads waiting, or about to, with no entry taken
    std::size_t made_ = 0;
};

} // namespace tavrin
