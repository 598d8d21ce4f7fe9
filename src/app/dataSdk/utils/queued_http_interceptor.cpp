#include "app/dataSdk/utils/queued_http_interceptor.h"

namespace tavrin {

QCoro::Task<HttpInterceptorResult> QueuedHttpInterceptor::onRequest(HttpRequestOptions &options, HttpClient &client)
{
    const SerialTurns::Turn turn = co_await turns_.acquire();
    co_return co_await onQueuedRequest(options, client);
}

} // namespace tavrin
