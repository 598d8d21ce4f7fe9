#include "app/utils/async/detached_task.h"

#include "app/utils/errors/called_off.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <exception>
#include <utility>

namespace tavrin {

namespace {

QCoro::Task<void> runLogged(QCoro::Task<void> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (const std::exception &error) {
        // A sign-out calls off the old account's work; that is no error.
        if (const auto *off = dynamic_cast<const CalledOff *>(&error); off && off->calledOff())
            Log::i(what + QStringLiteral(" was called off: ") + exceptionText(error));
        else
            Log::e(what + QStringLiteral(" failed"), &error);
    } catch (...) {
        Log::e(what + QStringLiteral(" failed with an unknown error"));
    }
}

} // namespace

void startDetached(QCoro::Task<void> work, QString what)
{
    // The one place where a task's handle is let go: the coroutine then
    // destroys itself at its end.
    runLogged(std::move(work), std::move(what));
}

} // namespace tavrin
