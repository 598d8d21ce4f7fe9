#pragma once

#include <QThreadPool>

#include <memory>
#include <utility>

namespace tavrin {

// Lets go of a value on a worker thread. The last reference of a parsed
// answer frees its whole document (megabytes, handed back to the system
// page by page), which would hold the UI thread for milliseconds; a value
// still shared elsewhere merely loses one reference there (the counts are
// atomic).
template <typename T>
void releaseOnWorker(T value)
{
    // No pool once the process is ending: the value goes here.
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->start([held = std::move(value)]() mutable { held = T(); });
}

// A shared value whose last owner lets it go on a worker when isLarge says
// so at that moment (a list of a long run's bars, mostly dropped by the
// screen that showed it), and where it is otherwise.
template <typename T>
std::shared_ptr<T> sharedReleasedOnWorker(T *value, bool (*isLarge)(const T &))
{
    return std::shared_ptr<T>(value, [isLarge](T *last) {
        if (isLarge(*last))
            releaseOnWorker(std::shared_ptr<T>(last));
        else
            delete last;
    });
}

} // namespace tavrin
