// The kept threads of the engine's searches: work runs on as many threads
// at once as asked, the threads are reused, and searches at the same time
// each get theirs.

#include "quant_engine/strategy/engine_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace tavrin {
namespace {

// Every caller waits until `count` have arrived (or a long bound passes,
// so that work run one after another fails the test instead of hanging).
class Meeting {
public:
    explicit Meeting(std::size_t count) : count_(count) {}
    bool arriveAndWait()
    {
        std::unique_lock lock(mutex_);
        ids_.insert(std::this_thread::get_id());
        ++arrived_;
        met_.notify_all();
        return met_.wait_for(lock, std::chrono::seconds(20), [&] { return arrived_ >= count_; });
    }
    std::size_t threads() const
    {
        const std::lock_guard lock(mutex_);
        return ids_.size();
    }

private:
    const std::size_t count_;
    mutable std::mutex mutex_;
    std::condition_variable met_;
    std::size_t arrived_ = 0;
    std::set<std::thread::id> ids_;
};

TEST(EngineThreads, WorkRunsOnEveryThreadAtOnceOnThreadsKeptForTheNextSearch)
{
    EngineThreads &threads = EngineThreads::instance();
    for (const std::size_t more : {std::size_t(0), std::size_t(7), std::size_t(7), std::size_t(3)}) {
        SCOPED_TRACE(more);
        const std::size_t madeBefore = threads.made();
        Meeting meeting(more + 1);
        std::atomic<int> met{0};
        threads.together(more, [&] { met += meeting.arriveAndWait() ? 1 : 0; });
        EXPECT_EQ(met.load(), int(more + 1)) << "every run of the work met the others";
        EXPECT_EQ(meeting.threads(), more + 1);
        // Threads kept from an earlier search are used again.
        EXPECT_EQ(threads.made(), std::max(madeBefore, more));
    }
    const std::size_t kept = threads.made();
    threads.together(5, [] {});
    EXPECT_EQ(threads.made(), kept) << "no thread is made while enough wait";

    // Two searches at once: each gets its threads, neither waits for the other's.
    Meeting both(2 * (4 + 1));
    std::atomic<int> met{0};
    std::thread other([&] { threads.together(4, [&] { met += both.arriveAndWait() ? 1 : 0; }); });
    threads.together(4, [&] { met += both.arriveAndWait() ? 1 : 0; });
    other.join();
    EXPECT_EQ(met.load(), 10);

    // What the calling thread's work throws passes out once the others end.
    std::atomic<int> ended{0};
    EXPECT_THROW(threads.together(3,
                                  [&, caller = std::this_thread::get_id()] {
                                      if (std::this_thread::get_id() == caller)
                                          throw std::runtime_error("stop");
                                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                      ++ended;
                                  }),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), 3);
}

// A report's tasks wait for one another (its equity column for the end of
// its bar loop), so each runs on a thread of its own; every task runs once,
// and what the lowest failing one threw passes out after all have ended.
TEST(EngineThreads, EachTaskRunsOnceAtOnceAndTheFirstFailurePassesOut)
{
    EngineThreads &threads = EngineThreads::instance();
    Meeting meeting(4);
    std::atomic<int> runs[4] = {};
    std::atomic<int> met{0};
    threads.eachAtOnce(4, [&](std::size_t task) {
        ++runs[task];
        met += meeting.arriveAndWait() ? 1 : 0;
    });
    EXPECT_EQ(met.load(), 4);
    EXPECT_EQ(meeting.threads(), 4u);
    for (const std::atomic<int> &count : runs)
        EXPECT_EQ(count.load(), 1);

    std::atomic<int> ended{0};
    try {
        threads.eachAtOnce(5, [&](std::size_t task) {
            ++ended;
            if (task == 2 || task == 4)
                throw std::runtime_error(std::to_string(task));
        });
        ADD_FAILURE() << "a failing task's exception passes out";
    } catch (const std::runtime_error &failure) {
        EXPECT_STREQ(failure.what(), "2");
    }
    EXPECT_EQ(ended.load(), 5);
}

} // namespace
} // namespace tavrin
