/*
 * Runs the event loop in turns of up to 20 ms until the task's callback sets a flag or time runs
 * out.
 */
#include "screenshots/bounded_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace tavrin {

bool waitAtMost(QCoro::Task<void> task, std::chrono::milliseconds limit)
{
    // Shared with the callback, which may run after this function has returned.
    const auto done = std::make_shared<bool>(false);
    QCoro::connect(std::move(task), QCoreApplication::instance(), [done] { *done = true; });
    QElapsedTimer waited;
    waited.start();
    while (!*done && waited.elapsed() < limit.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return *done;
}

} // namespace tavrin
