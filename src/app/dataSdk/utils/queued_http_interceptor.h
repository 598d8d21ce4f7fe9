#pragma once

#include "app/dataSdk/utils/http_interceptor.h"
#include "app/utils/async/serial_turns.h"

namespace tavrin {

// An interceptor that handles one request at a time: requests enter
// `onQueuedRequest` in arrival order, each only after the previous one
// has left it.
class QueuedHttpInterceptor : public HttpInterceptor {
public:
    QCoro::Task<HttpInterceptorResult> onRequest(HttpRequestOptions &options, HttpClient &client) final;

protected:
    virtual QCoro::Task<HttpInterceptorResult> onQueuedRequest(HttpRequestOptions &options, HttpClient &client) = 0;

private:
    SerialTurns turns_;
};

} // namespace tavrin
