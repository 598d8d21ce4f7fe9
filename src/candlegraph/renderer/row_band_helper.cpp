#include "candlegraph/renderer/row_band_helper.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavrin {

namespace {

// Where a band stands.
enum RowBandStage : int { kBandFree, kBandHelperDrawing, kBandPainterDrawing, kBandCommitting, kBandDone };

// A frame's bands and where each stands, shared by both threads.
struct RowBandJob {
    explicit RowBandJob(std::shared_ptr<const RowBandWork> bands)
        : work(std::move(bands)), stages(std::size_t(work->count))
    {
        for (std::atomic<int> &stage : stages)
            stage.store(kBandFree, std::memory_order_relaxed);
    }
    std::shared_ptr<const RowBandWork> work;
    std::vector<std::atomic<int>> stages;
    std::atomic<int> next{0};
};

// The helper's turn at a job: shared bands taken in order, each committed
// unless the painting thread took it over meanwhile.
void helpWithBands(RowBandJob &job)
{
    const RowBandWork &work = *job.work;
    for (int band = job.next.fetch_add(1); band < work.count; band = job.next.fetch_add(1)) {
        if (!work.shareable[std::size_t(band)])
            continue;
        std::atomic<int> &stage = job.stages[std::size_t(band)];
        int expected = kBandFree;
        if (!stage.compare_exchange_strong(expected, kBandHelperDrawing))
            continue;
        work.draw(band);
        expected = kBandHelperDrawing;
        if (!stage.compare_exchange_strong(expected, kBandCommitting))
            continue;
        work.commit(band);
        stage.store(kBandDone, std::memory_order_release);
    }
}

} // namespace

struct RowBandHelper::State {
    std::mutex mutex;
    std::condition_variable wake;
    // The latest frame offered and not yet taken.
    std::shared_ptr<RowBandJob> offered;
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
            std::shared_ptr<RowBandJob> job;
            {
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [state] { return state->offered != nullptr; });
                job = std::move(state->offered);
                state->offered.reset();
            }
            helpWithBands(*job);
        }
    }).detach();
}

void RowBandHelper::drawBands(std::shared_ptr<const RowBandWork> work)
{
    const auto job = std::make_shared<RowBandJob>(std::move(work));
    const RowBandWork &bands = *job->work;
    const bool shares = std::any_of(bands.shareable.begin(), bands.shareable.end(), [](char s) { return s != 0; });
    if (shares) {
        {
            std::lock_guard lock(state_->mutex);
            state_->offered = job;
        }
        state_->wake.notify_one();
    }
    const auto drawHere = [&bands](int band) {
        bands.draw(band);
        if (bands.shareable[std::size_t(band)])
            bands.commit(band);
    };
    for (int band = job->next.fetch_add(1); band < bands.count; band = job->next.fetch_add(1)) {
        int expected = kBandFree;
        if (job->stages[std::size_t(band)].compare_exchange_strong(expected, kBandPainterDrawing)) {
            drawHere(band);
            job->stages[std::size_t(band)].store(kBandDone, std::memory_order_relaxed);
        }
    }
    // What the helper skipped or holds: a band it has not started or not
    // finished is drawn here; one it is writing into the image is waited for.
    for (int band = 0; band < bands.count; ++band) {
        std::atomic<int> &stage = job->stages[std::size_t(band)];
        for (;;) {
            int seen = stage.load(std::memory_order_acquire);
            if (seen == kBandDone)
                break;
            if (seen == kBandCommitting) {
                std::this_thread::yield();
                continue;
            }
            if (stage.compare_exchange_strong(seen, kBandPainterDrawing)) {
                drawHere(band);
                stage.store(kBandDone, std::memory_order_relaxed);
                break;
            }
        }
    }
    if (shares) {
        // A job the helper never came to is withdrawn.
        std::lock_guard lock(state_->mutex);
        if (state_->offered == job)
            state_->offered.reset();
    }
}

} // namespace tavrin
