#include "candlegraph/renderer/row_band_helper.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavrin {

namespace {

// A frame's bands, handed out one at a time.
struct RowBandJob {
    const std::function<void(int)> *draw;
    int count;
    std::atomic<int> next{0};
    // Under the helper's mutex.
    bool taken = false;
    bool done = false;
};

} // namespace

struct RowBandHelper::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    RowBandJob *job = nullptr;
    // A job is offered or being drawn: another painting thread meanwhile
    // draws its bands alone.
    bool busy = false;
};

RowBandHelper &RowBandHelper::shared()
{
    // Lives as long as the process: the thread it runs is never joined.
    static RowBandHelper *const helper = new RowBandHelper;
    return *helper;
}

RowBandHelper::RowBandHelper() : state_(new State)
{
    std::thread([state = state_] {
        for (;;) {
            RowBandJob *job = nullptr;
            {
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [state] { return state->job != nullptr; });
                job = state->job;
                state->job = nullptr;
                job->taken = true;
            }
            for (int band = job->next.fetch_add(1); band < job->count; band = job->next.fetch_add(1))
                (*job->draw)(band);
            {
                std::lock_guard lock(state->mutex);
                job->done = true;
                state->busy = false;
            }
            state->finished.notify_all();
        }
    }).detach();
}

void RowBandHelper::drawBands(int count, const std::function<void(int)> &draw)
{
    RowBandJob job;
    job.draw = &draw;
    job.count = count;
    bool offered = false;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->busy) {
            state_->job = &job;
            state_->busy = true;
            offered = true;
        }
    }
    if (offered)
        state_->wake.notify_one();
    for (int band = job.next.fetch_add(1); band < count; band = job.next.fetch_add(1))
        draw(band);
    if (!offered)
        return;
    std::unique_lock lock(state_->mutex);
    if (!job.taken) {
        // The helper never came to it: nothing of it is left to draw.
        state_->job = nullptr;
        state_->busy = false;
        return;
    }
    state_->finished.wait(lock, [&job] { return job.done; });
}

} // namespace tavrin
