#include "app/dataSdk/utils/crash_report_http_listener.h"

#include "app/dataSdk/utils/http_crash_reporting.h"
#include "app/dataSdk/utils/http_failure.h"
#include "app/utils/clock/clock.h"

namespace tavrin {

namespace {

HttpBreadcrumb breadcrumbOf(const HttpCallInfo &call)
{
    HttpBreadcrumb breadcrumb;
    breadcrumb.method = call.method;
    breadcrumb.url = HttpCrashReporting::reportedUrl(call.url);
    breadcrumb.startedAtMs = call.startedAtMs;
    breadcrumb.endedAtMs = Clock::current().nowMs();
    breadcrumb.requestBodyBytes = call.requestBodyBytes;
    return breadcrumb;
}

} // namespace

void CrashReportHttpListener::callEnd(const HttpCallInfo &call, const HttpResponse &response, qint64 responseBodyBytes)
{
    const auto reporting = HttpCrashReporting::installed();
    if (!reporting)
        return;
    HttpBreadcrumb breadcrumb = breadcrumbOf(call);
    breadcrumb.status = response.status;
    breadcrumb.responseBodyBytes = responseBodyBytes;
    reporting->addHttpBreadcrumb(breadcrumb);
}

void CrashReportHttpListener::callFailed(const HttpCallInfo &call, const HttpFailure &failure)
{
    const auto reporting = HttpCrashReporting::installed();
    if (!reporting)
        return;
    HttpBreadcrumb breadcrumb = breadcrumbOf(call);
    breadcrumb.failureKind = httpFailureKindName(failure.kind());
    reporting->addHttpBreadcrumb(breadcrumb);
}

} // namespace tavrin
