#include "app/dataSdk/utils/shared_http_transport.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/network/network_threads_at_exit.h"

#include <QNetworkAccessManager>

namespace tavrin {

struct SharedHttpTransport::State {
    HeaderProvider headerProvider;
    RecoveryPreparer recoveryPreparer;
    ResponseHook onResponse;
    std::chrono::milliseconds requestTimeout;
    std::shared_ptr<QNetworkAccessManager> client;

    HttpHeaders merged(const HttpHeaders &headers) const
    {
        HttpHeaders result = headers;
        if (headerProvider) {
            if (const std::optional<HttpHeaders> provided = headerProvider()) {
                for (const auto &[name, value] : provided->entries())
                    result.set(name, value);
            }
        }
        return result;
    }

    std::shared_ptr<QNetworkAccessManager> liveClient() const
    {
        if (!client)
            throw StateError(QStringLiteral("The shared HTTP transport is closed"));
        return client;
    }
};

namespace {

QCoro::Task<SharedHttpResponse> bufferedAttempt(std::shared_ptr<QNetworkAccessManager> client,
                                                SharedHttpTransport::RequestFunction request, HttpHeaders headers,
                                                std::chrono::milliseconds limit)
{
    QNetworkReply *reply = request(*client, headers);
    const std::unique_ptr<StreamedHttpResponse> answer = co_await StreamedHttpResponse::open(reply, client);
    SharedHttpResponse result{answer->status(), answer->reason(), answer->headers(), {}};
    result.bodyBytes = co_await answer->readAll(limit);
    co_return result;
}

QCoro::Task<std::unique_ptr<StreamedHttpResponse>> streamAttempt(std::shared_ptr<QNetworkAccessManager> client,
                                                                 SharedHttpTransport::RequestFunction request,
                                                                 HttpHeaders headers)
{
    headers.set("Accept", "text/event-stream");
    QNetworkReply *reply = request(*client, headers);
    co_return co_await StreamedHttpResponse::open(reply, client);
}

} // namespace

SharedHttpTransport::SharedHttpTransport(HeaderProvider headerProvider, RecoveryPreparer recoveryPreparer,
                                         Options options)
    : state_(std::make_shared<State>())
{
    state_->headerProvider = std::move(headerProvider);
    state_->recoveryPreparer = std::move(recoveryPreparer);
    state_->onResponse = std::move(options.onResponse);
    state_->requestTimeout = options.requestTimeout.value_or(std::chrono::seconds(20));
    if (options.client) {
        state_->client = std::move(options.client);
    } else {
        state_->client = std::make_shared<QNetworkAccessManager>();
        stopNetworkThreadAtExit(*state_->client);
    }
}

SharedHttpTransport::~SharedHttpTransport() = default;

void SharedHttpTransport::close()
{
    state_->client.reset();
}

QCoro::Task<SharedHttpResponse> SharedHttpTransport::send(RequestFunction request, HttpHeaders headers)
{
    // The call keeps what it needs: the transport may go while it runs.
    const std::shared_ptr<State> state = state_;
    const std::shared_ptr<QNetworkAccessManager> client = state->liveClient();
    const Recovery recovery = state->recoveryPreparer ? state->recoveryPreparer() : Recovery();

    SharedHttpResponse result =
        co_await bufferedAttempt(client, request, state->merged(headers), state->requestTimeout);
    if (result.status == 401 && recovery && co_await recovery())
        result = co_await bufferedAttempt(client, request, state->merged(headers), state->requestTimeout);
    if (state->onResponse)
        co_await state->onResponse(result);
    co_return result;
}

QCoro::Task<std::unique_ptr<StreamedHttpResponse>> SharedHttpTransport::openStream(RequestFunction request,
                                                                                   HttpHeaders headers)
{
    const std::shared_ptr<State> state = state_;
    const std::shared_ptr<QNetworkAccessManager> client = state->liveClient();
    const Recovery recovery = state->recoveryPreparer ? state->recoveryPreparer() : Recovery();

    std::unique_ptr<StreamedHttpResponse> answer = co_await streamAttempt(client, request, state->merged(headers));
    if (answer->status() == 401 && recovery && co_await recovery()) {
        answer->cancel();
        answer = co_await streamAttempt(client, request, state->merged(headers));
    }
    co_return answer;
}

} // namespace tavrin
