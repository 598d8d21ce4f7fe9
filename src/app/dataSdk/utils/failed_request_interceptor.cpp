#include "app/dataSdk/utils/failed_request_interceptor.h"

#include "app/dataSdk/utils/http_crash_reporting.h"

namespace tavrin {

QCoro::Task<HttpInterceptorResult> FailedRequestInterceptor::onError(HttpFailure &failure, HttpClient &)
{
    const auto reporting = HttpCrashReporting::installed();
    const std::optional<HttpResponse> &answer = failure.response();
    if (reporting && answer && answer->status >= 500 && answer->status <= 599) {
        HttpFailedRequestReport report;
        report.method = failure.request().method;
        report.url = HttpCrashReporting::reportedUrl(failure.request().url());
        report.status = answer->status;
        report.requestHeaders = failure.request().headers.redacted();
        report.responseHeaders = answer->headers.redacted();
        reporting->reportFailedRequest(report);
    }
    co_return HttpInterceptorResult::next();
}

} // namespace tavrin
