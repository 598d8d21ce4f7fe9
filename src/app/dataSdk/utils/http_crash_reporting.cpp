/*
 * Keeps the process's crash-report receiver in one slot and trims addresses for reports.
 */
#include "app/dataSdk/utils/http_crash_reporting.h"

namespace tavrin {

namespace {

// The slot is made, empty, on first use. Returning a reference lets install() replace what it
// holds.
std::shared_ptr<HttpCrashReporting> &current()
{
    static std::shared_ptr<HttpCrashReporting> reporting;
    return reporting;
}

} // namespace

void HttpCrashReporting::install(std::shared_ptr<HttpCrashReporting> reporting)
{
    current() = std::move(reporting);
}

std::shared_ptr<HttpCrashReporting> HttpCrashReporting::installed()
{
    return current();
}

QUrl HttpCrashReporting::reportedUrl(const QUrl &url)
{
    // A path of "/a?x=1#f" becomes "/a".
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

} // namespace tavrin
