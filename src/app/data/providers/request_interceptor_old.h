#pragma once

#include "app/dataSdk/utils/queued_http_interceptor.h"

#include <memory>

namespace tavrin {

class HttpEnvironment;

// The older API's request headers, one request at a time: drops a request
// of an earlier session, sets the language and the browser, removes any
// caller's "Authorization" and "token", and sends the stored access token
// as "token" and, when a token type is stored, as "Authorization" too.
class RequestInterceptorOld : public QueuedHttpInterceptor {
public:
    explicit RequestInterceptorOld(std::shared_ptr<const HttpEnvironment> environment);

protected:
    QCoro::Task<HttpInterceptorResult> onQueuedRequest(HttpRequestOptions &options, HttpClient &client) override;

private:
    std::shared_ptr<const HttpEnvironment> environment_;
};

} // namespace tavrin
