#pragma once

#include <QThreadPool>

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

} // namespace tavrin
