#pragma once

#include "app/dataSdk/utils/queued_http_interceptor.h"

#include <memory>

namespace tavrin {

class HttpEnvironment;

// The application API's request headers, one request at a time: drops a
// request of an earlier session, then sets the language, the browser and
// the one authorisation header, made of the stored token type and access
// token (a caller's own authorisation header is never sent).
class RequestInterceptor : public QueuedHttpInterceptor {
public:
    explicit RequestInterceptor(std::shared_ptr<const HttpEnvironment> environment);

protected:
    QCoro::Task<HttpInterceptorResult> onQueuedRequest(HttpRequestOptions &options, HttpClient &client) override;

private:
    std::shared_ptr<const HttpEnvironment> environment_;
};

} // namespace tavrin
