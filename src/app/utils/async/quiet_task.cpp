/*
 * Awaits work and turns whatever it throws into a debug log line, so the awaiting coroutine
 * carries on. The overload taking a callable guards the start, then hands the task to the other.
 */
#include "app/utils/async/quiet_task.h"

#include "app/utils/log/log.h"

#include <exception>
#include <optional>

namespace tavrin {

namespace {

void logQuietFailure(const QString &what, const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        Log::d(what + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        Log::d(what + QStringLiteral(" failed"));
    }
}

} // namespace

QCoro::Task<void> awaitQuietly(QCoro::Task<void> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (...) {
        logQuietFailure(what, std::current_exception());
    }
}

QCoro::Task<void> awaitQuietly(std::function<QCoro::Task<void>()> work, QString what)
{
    std::optional<QCoro::Task<void>> started;
    try {
        // A plain callable can throw here before any task exists, which the other overload could
        // not catch.
        started.emplace(work());
    } catch (...) {
        logQuietFailure(what, std::current_exception());
        co_return;
    }
    co_await awaitQuietly(std::move(*started), std::move(what));
}

} // namespace tavrin
