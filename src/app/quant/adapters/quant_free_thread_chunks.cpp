/*
 * Shares numbered chunks among the calling thread and whatever pool threads are free, through one
 * atomic counter.
 */
#include "app/quant/adapters/quant_free_thread_chunks.h"

#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <mutex>

namespace tavrin {

void quantRunChunksOnFreeThreads(std::size_t chunks, const std::function<void(std::size_t chunk)> &work)
{
    std::atomic<std::size_t> nextChunk{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto take = [&] {
        // A taker stops at its first number past the end: 5 chunks and 3 takers leave the counter
        // at 8.
        for (std::size_t chunk = nextChunk++; chunk < chunks; chunk = nextChunk++) {
            // Carried back whole: a pool thread must not end in an exception.
            try {
                work(chunk);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    QSemaphore finished;
    int helpers = 0;
    QThreadPool &pool = *QThreadPool::globalInstance();
    // The caller takes chunks too, so one helper fewer than chunks is enough; a single chunk
    // starts none.
    for (std::size_t i = 1; i < chunks && helpers < pool.maxThreadCount(); ++i) {
        if (!pool.tryStart([&] {
                take();
                finished.release();
            }))
            break;
        ++helpers;
    }
    take();
    // The helpers use this frame's locals by reference, so it must outlive even those that found
    // no chunk left.
    finished.acquire(helpers);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tavrin
