/*
 * Supplies the default of every stage, which leaves the object untouched and passes it on, so an
 * interceptor overrides just the stages it needs.
 */
#include "app/dataSdk/utils/http_interceptor.h"

namespace tavrin {

QCoro::Task<HttpInterceptorResult> HttpInterceptor::onRequest(HttpRequestOptions &, HttpClient &)
{
    co_return HttpInterceptorResult::next();
}

QCoro::Task<HttpInterceptorResult> HttpInterceptor::onResponse(HttpResponse &, HttpClient &)
{
    co_return HttpInterceptorResult::next();
}

QCoro::Task<HttpInterceptorResult> HttpInterceptor::onError(HttpFailure &, HttpClient &)
{
    co_return HttpInterceptorResult::next();
}

} // namespace tavrin
