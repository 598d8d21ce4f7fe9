/*
 * Shows a toast through the registered notice host and gives a failed one a second chance. The
 * first attempt runs at once, inside the caller's call. When it fails, a detached task waits for
 * the retry delay and tries again with retrying turned off, so a toast gets at most two attempts
 * before it is logged and dropped.
 */
#include "app/utils/function_util/show_error_tip_toast.h"

#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"
#include "app/utils/log/log_excerpt.h"
#include "app/utils/notice/app_notice.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"

#include <exception>

namespace tavrin {

namespace {

// Shows the toast; false when there is no host yet or the host failed.
bool tryShow(const QString &message, std::chrono::milliseconds duration)
{
    try {
        // Looked up anew at each attempt, so the retry finds a host registered in the meantime.
        const auto notice = DependencyContainer::instance().tryFind<AppNotice>();
        if (!notice)
            return false;
        notice->showNotice(message, duration);
        return true;
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("A toast could not be shown"), &error);
        return false;
    }
}

void showToastSafely(const QString &message, std::chrono::milliseconds duration, bool allowRetry);

// Takes the message by value: the coroutine resumes after the caller's reference may have gone.
QCoro::Task<void> retryAfterNextFrame(QString message, std::chrono::milliseconds duration)
{
    co_await Clock::current().delay(kToastRetryDelay);
    showToastSafely(message, duration, false);
}

void showToastSafely(const QString &message, std::chrono::milliseconds duration, bool allowRetry)
{
    if (tryShow(message, duration))
        return;
    if (allowRetry) {
        startDetached(retryAfterNextFrame(message, duration), QStringLiteral("a toast retry"));
        return;
    }
    Log::w(QStringLiteral("A toast was dropped, no notice host could show it: ") + logExcerpt(message));
}

} // namespace

void showErrorTipToast(const QString &message, std::optional<std::chrono::milliseconds> duration)
{
    showToastSafely(message, duration.value_or(kDefaultToastDuration), true);
}

} // namespace tavrin
