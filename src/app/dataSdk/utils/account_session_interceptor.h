#pragma once

#include "app/dataSdk/utils/http_interceptor.h"

#include <functional>

namespace tavrin {

// Stamps each request with the session it was started in and drops it,
// silently, when the session changes before it completes: on the way out,
// when its answer arrives and when it fails. A retried request keeps the
// stamp of its first attempt.
class AccountSessionInterceptor : public HttpInterceptor {
public:
    explicit AccountSessionInterceptor(std::function<QString()> currentStamp);

    // "Account session changed"
    static QString sessionChangedText();

    // The session-changed failure of the request: marks it expired, not to
    // be retried and silent, and answers a cancel-kind failure without an
    // answer whose error is the session-changed text.
    static HttpFailure expired(HttpRequestOptions &options);
    // Whether the request carries a stamp other than the current one.
    static bool stale(const HttpRequestOptions &options, const QString &currentStamp);
    bool stale(const HttpRequestOptions &options) const { return stale(options, currentStamp_()); }

    QCoro::Task<HttpInterceptorResult> onRequest(HttpRequestOptions &options, HttpClient &client) override;
    QCoro::Task<HttpInterceptorResult> onResponse(HttpResponse &response, HttpClient &client) override;
    QCoro::Task<HttpInterceptorResult> onError(HttpFailure &failure, HttpClient &client) override;

private:
    std::function<QString()> currentStamp_;
};

} // namespace tavrin
