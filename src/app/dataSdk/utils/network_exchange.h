#pragma once

#include "app/dataSdk/utils/http_event_listener.h"
#include "app/dataSdk/utils/http_response.h"

#include <QCoroTask>
#include <QList>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace tavrin {

// The time limits of one attempt; zero means no limit.
struct NetworkExchangeLimits {
    // From the start until the connection is up (the first sign of it: the
    // TLS session, the first body bytes sent, the request sent, the first
    // answer bytes).
    std::chrono::milliseconds connectTimeout{0};
    // Once the request is sent: the longest wait for the next bytes of the
    // answer, its head first.
    std::chrono::milliseconds receiveTimeout{0};
};

// Sends one request on the network, as it is, and completes with its
// answer, whatever the status; fails with an HttpFailure for a time-out
// (on the system clock), a broken or refused connection, a refused
// certificate, a cancelled request or a JSON answer that does not parse.
// The listeners hear the attempt.
QCoro::Task<HttpResponse> runNetworkExchange(QNetworkAccessManager &manager, HttpRequestOptions options,
                                             NetworkExchangeLimits limits,
                                             QList<std::shared_ptr<HttpEventListener>> listeners);

} // namespace tavrin
