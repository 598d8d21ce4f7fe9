#include "app/dataSdk/utils/request_interceptor.h"

#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/request_headers.h"

namespace tavrin {

RequestInterceptor::RequestInterceptor(std::shared_ptr<const HttpEnvironment> environment)
    : environment_(std::move(environment))
{
}

QCoro::Task<HttpInterceptorResult> RequestInterceptor::onQueuedRequest(HttpRequestOptions &options, HttpClient &)
{
    if (std::optional<HttpFailure> rejection = RequestHeaders::rejectionOfStale(options, *environment_))
        co_return HttpInterceptorResult::reject(std::move(*rejection));
    RequestHeaders::setClientHeaders(options.headers, *environment_);
    options.headers.remove("authorization");
    const QString token = environment_->accessToken();
    if (!token.isEmpty())
        options.headers.set("Authorization", RequestHeaders::authorization(environment_->tokenType(), token));
    co_return HttpInterceptorResult::next();
}

} // namespace tavrin
