#include "candlegraph/renderer/row_band_helper.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How long the helper stays awake for bands announced and not yet offered:
// well past the work a large frame does between the two, short enough that
// an announcement not followed costs little.
constexpr std::chrono::microseconds kBandsAwaitedAtMost{2000};

struct RowBandHelper::State {
    std::mutex mutex;
    std::condition_variable wake;
    // The latest frame offered and not yet taken.
    std::shared_ptr<RowBandJob> offered;
    // Set (under the mutex) while a frame's bands are announced and not yet
    // offered or withdrawn, and while one is offered: read without the
    // mutex by the helper waiting awake.
    std::atomic<bool> awaited{false};
    std::atomic<bool> hasOffer{false};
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
                state->wake.wait(lock, [state] { return state->offered != nullptr || state->awaited.load(); });
                if (!state->offered) {
                    // Announced: awake until the bands come, the
                    // announcement ends or the wait has lasted too long.
                    lock.unlock();
                    const auto until = std::chrono::steady_clock::now() + kBandsAwaitedAtMost;
                    while (state->awaited.load(std::memory_order_acquire) &&
                           !state->hasOffer.load(std::memory_order_acquire) &&
                           std::chrono::steady_clock::now() < until) {
#if defined(__SSE2__)
                        _mm_pause();
#endif
                    }
                    lock.lock();
                    if (!state->offered) {
                        state->awaited = false;
                        continue;
                    }
                }
                job = std::move(state->offered);
                state->offered.reset();
                state->hasOffer = false;
            }
            helpWithBands(*job);
        }
    }).detach();
}

void RowBandHelper::expectBands()
{
    {
        std::lock_guard lock(state_->mutex);
        if (state_->awaited)
            return;
        state_->awaited = true;
    }
    state_->wake.notify_one();
}

void RowBandHelper::drawBands(std::shared_ptr<const RowBandWork> work, bool moreFollow)
{
    const auto job = std::make_shared<RowBandJob>(std::move(work));
    const RowBandWork &bands = *job->work;
    const bool shares = std::any_of(bands.shareable.begin(), bands.shareable.end(), [](char s) { return s != 0; });
    if (shares) {
        {
            std::lock_guard lock(state_->mutex);
            state_->offered = job;
            state_->hasOffer = true;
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
    // A job the helper never came to is withdrawn, and what was announced
    // has come (unless more follows).
    std::lock_guard lock(state_->mutex);
    if (shares && state_->offered == job) {
        state_->offered.reset();
        state_->hasOffer = false;
    }
    if (!moreFollow)
        state_->awaited = false;
}

} // namespace tavrin
