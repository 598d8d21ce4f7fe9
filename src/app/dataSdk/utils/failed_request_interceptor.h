#pragma once

#include "app/dataSdk/utils/http_interceptor.h"

namespace tavrin {

// The crash-report client's failed-request interceptor: reports every
// failure with an answer of status 500 to 599 (redacted headers, no
// bodies) and passes it on.
class FailedRequestInterceptor : public HttpInterceptor {
public:
    QCoro::Task<HttpInterceptorResult> onError(HttpFailure &failure, HttpClient &client) override;
};

} // namespace tavrin
