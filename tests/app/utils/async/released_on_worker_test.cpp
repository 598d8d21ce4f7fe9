#include "app/utils/async/released_on_worker.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tavrin {
namespace {

// Tells the thread it was destroyed on.
struct Watched {
    int size = 0;
    std::atomic<std::thread::id> *freedOn = nullptr;
    ~Watched() { freedOn->store(std::this_thread::get_id()); }
};

bool large(const Watched &watched)
{
    return watched.size >= 10;
}

// A value goes on a worker when it is large as its last owner lets go of
// it, where it is otherwise; while it is shared it stays.
TEST(SharedReleasedOnWorker, ALargeValueGoesOnAWorkerWhenItsLastOwnerLetsGo)
{
    const std::thread::id caller = std::this_thread::get_id();
    const struct {
        int made;
        int atRelease;
        bool onWorker;
    } cases[] = {{9, 9, false}, {10, 10, true}, {9, 10, true}, {10, 9, false}};
    for (const auto &c : cases) {
        std::atomic<std::thread::id> freedOn{};
        std::shared_ptr<Watched> first = sharedReleasedOnWorker(new Watched{c.made, &freedOn}, &large);
        std::shared_ptr<Watched> second = first;
        first.reset();
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_EQ(freedOn.load(), std::thread::id()) << c.made << ": still held";
        second->size = c.atRelease;
        second.reset();
        QThreadPool::globalInstance()->waitForDone();
        ASSERT_NE(freedOn.load(), std::thread::id()) << c.made << ": freed";
        EXPECT_EQ(freedOn.load() != caller, c.onWorker) << c.made << " then " << c.atRelease;
    }
}

} // namespace
} // namespace tavrin
