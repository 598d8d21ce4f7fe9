#pragma once

#include "app/dataSdk/utils/shared_http_response.h"
#include "app/dataSdk/utils/streamed_http_response.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace tavrin {

// The small HTTP transport under the community service's clients. Unlike
// the application API's client it has no interceptors: it merges the
// caller's headers with those of a header provider (asked at every
// attempt), reads whole bodies within a time limit, lets the caller
// recover once from HTTP 401 (by refreshing a token) and repeat the
// request, and opens server-sent-event streams with the same recovery.
// Judging statuses, reading JSON and mapping errors stay with its users.
class SharedHttpTransport {
public:
    using HeaderProvider = std::function<std::optional<HttpHeaders>()>;
    // Completes with true when the request should be sent again.
    using Recovery = std::function<QCoro::Task<bool>()>;
    // Asked once at the start of each call; may give no recovery.
    using RecoveryPreparer = std::function<Recovery()>;
    using ResponseHook = std::function<QCoro::Task<void>(const SharedHttpResponse &)>;
    // Sends one request with the merged headers and gives its reply.
    using RequestFunction = std::function<QNetworkReply *(QNetworkAccessManager &, const HttpHeaders &)>;

    struct Options {
        // Given each buffered answer before it is returned; awaited.
        ResponseHook onResponse;
        // The time allowed for reading an answer's body; 20 s when unset.
        std::optional<std::chrono::milliseconds> requestTimeout;
        // The client installed for the caller's context; a client of its
        // own when null.
        std::shared_ptr<QNetworkAccessManager> client;
    };

    explicit SharedHttpTransport(HeaderProvider headerProvider = {}, RecoveryPreparer recoveryPreparer = {},
                                 Options options = {});
    ~SharedHttpTransport();
    SharedHttpTransport(const SharedHttpTransport &) = delete;
    SharedHttpTransport &operator=(const SharedHttpTransport &) = delete;

    // The answer, any status included. There is no limit on the wait for
    // the head; the body must arrive within the request time-out.
    QCoro::Task<SharedHttpResponse> send(RequestFunction request, HttpHeaders headers = {});
    // The streamed answer of an event stream ("Accept: text/event-stream"), unread.
    QCoro::Task<std::unique_ptr<StreamedHttpResponse>> openStream(RequestFunction request, HttpHeaders headers);
    // Releases the transport's own client; calls that run finish first.
    // The transport is not used afterwards.
    void close();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tavrin
