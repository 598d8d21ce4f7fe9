#pragma once

#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/http_request_options.h"
#include "app/dataSdk/utils/http_response.h"

#include <QCoroTask>

#include <optional>

namespace tavrin {

class HttpClient;

// What an interceptor does with the object it was given: pass it on to
// the next interceptor, answer the request with a response, or fail it.
// A rejection skips the remaining interceptors of its stage; it reaches the
// error interceptors only when asked to.
struct HttpInterceptorResult {
    enum class Action { next, resolve, reject };

    Action action = Action::next;
    std::optional<HttpResponse> response;
    std::optional<HttpFailure> failure;
    bool callFollowingErrorInterceptors = false;

    static HttpInterceptorResult next() { return {}; }
    static HttpInterceptorResult resolve(HttpResponse response)
    {
        return {Action::resolve, std::move(response), std::nullopt, false};
    }
    static HttpInterceptorResult reject(HttpFailure failure, bool callFollowingErrorInterceptors = false)
    {
        return {Action::reject, std::nullopt, std::move(failure), callFollowingErrorInterceptors};
    }
};

// One interceptor of an HTTP client. Every request passes the client's
// interceptors in order on its way out (`onRequest`), every 2xx answer on
// its way back (`onResponse`), and every failure (`onError`). Each may
// change the object it is given before passing it on. The client is the
// one the request runs on, alive for the whole call.
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;

    virtual QCoro::Task<HttpInterceptorResult> onRequest(HttpRequestOptions &options, HttpClient &client);
    virtual QCoro::Task<HttpInterceptorResult> onResponse(HttpResponse &response, HttpClient &client);
    virtual QCoro::Task<HttpInterceptorResult> onError(HttpFailure &failure, HttpClient &client);
};

} // namespace tavrin
