#include "app/data/providers/request_interceptor_old.h"

#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/request_headers.h"

namespace tavrin {

RequestInterceptorOld::RequestInterceptorOld(std::shared_ptr<const HttpEnvironment> environment)
    : environment_(std::move(environment))
{
}

QCoro::Task<HttpInterceptorResult> RequestInterceptorOld::onQueuedRequest(HttpRequestOptions &options, HttpClient &)
{
    if (std::optional<HttpFailure> rejection = RequestHeaders::rejectionOfStale(options, *environment_))
        co_return HttpInterceptorResult::reject(std::move(*rejection));
    RequestHeaders::setClientHeaders(options.headers, *environment_);
    options.headers.remove("authorization");
    options.headers.remove("token");
    const QString token = environment_->accessToken();
    if (!token.isEmpty()) {
        options.headers.set("token", token.toUtf8());
        const QString type = environment_->tokenType();
        if (!type.isEmpty())
            options.headers.set("Authorization", RequestHeaders::authorization(type, token));
    }
    co_return HttpInterceptorResult::next();
}

} // namespace tavrin
