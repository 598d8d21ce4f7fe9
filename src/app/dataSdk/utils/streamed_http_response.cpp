/*
 * Waits for the head of a network reply, wraps the reply in an answer object, and reads or drops
 * its body later. open suspends on HeadOrEnd, turns a reply that ended without a status code into
 * an HttpFailure, and otherwise lets the constructor copy status, reason and headers out of the
 * reply. From then on reply_ is the link to the running transfer: readAll waits on it and cancel
 * clears it, so both test it for null first.
 */
#include "app/dataSdk/utils/streamed_http_response.h"

#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/network_error_kind.h"
#include "app/utils/clock/clock.h"

#include <QCoroNetworkReply>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <coroutine>

namespace tavrin {

namespace {

bool hasHead(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Resumes the awaiting coroutine at the first of the reply's head and its end.
class HeadOrEnd {
public:
    explicit HeadOrEnd(QNetworkReply *reply) : reply_(reply) {}

    // A reply that already has its head or has ended must not suspend, since the signal it would
    // wait for may have been emitted before anyone listened.
    bool await_ready() const { return reply_->isFinished() || hasHead(*reply_); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        const auto wake = [this, waiting] {
            // Both connections go before the resume, so a finished signal that follows the head
            // cannot resume the same handle twice. Resuming can end the awaiter's life, so nothing
            // touches its members afterwards.
            QObject::disconnect(head_);
            QObject::disconnect(end_);
            waiting.resume();
        };
        head_ = QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, [this, wake] {
            if (hasHead(*reply_))
                wake();
        });
        end_ = QObject::connect(reply_, &QNetworkReply::finished, reply_, wake);
    }
    void await_resume() const noexcept {}

private:
    QNetworkReply *reply_;
    QMetaObject::Connection head_;
    QMetaObject::Connection end_;
};

HttpFailure failureOf(const QNetworkReply &reply)
{
    const HttpFailureKind kind = networkErrorKind(reply.error());
    HttpFailure failure(kind, HttpRequestOptions{}, kind == HttpFailureKind::badCertificate ? reply.errorString() : QString());
    failure.withErrorText(reply.errorString());
    return failure;
}

} // namespace

StreamedHttpResponse::StreamedHttpResponse(QNetworkReply *reply, std::shared_ptr<QNetworkAccessManager> client)
    : reply_(reply), client_(std::move(client))
{
    status_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reason_ = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        headers_.append(name, value);
}

StreamedHttpResponse::~StreamedHttpResponse()
{
    cancel();
}

QCoro::Task<std::unique_ptr<StreamedHttpResponse>> StreamedHttpResponse::open(
    QNetworkReply *reply, std::shared_ptr<QNetworkAccessManager> client)
{
    const QPointer<QNetworkReply> guard(reply);
    co_await HeadOrEnd(reply);
    if (!guard)
        throw HttpFailure(HttpFailureKind::cancel, HttpRequestOptions{}, QStringLiteral("The HTTP client was closed"));
    // An error status such as 404 still has a head and is returned as an answer, not thrown.
    // Without a head no StreamedHttpResponse takes the reply over, so it is released here, once
    // the failure has been built from it.
    if (!hasHead(*reply)) {
        const HttpFailure failure = failureOf(*reply);
        reply->deleteLater();
        throw failure;
    }
    co_return std::unique_ptr<StreamedHttpResponse>(new StreamedHttpResponse(reply, std::move(client)));
}

QCoro::Task<QByteArray> StreamedHttpResponse::readAll(std::chrono::milliseconds limit)
{
    // After the wait only this local pointer is used and no member, so the rest does not depend on
    // the answer object still being there.
    const QPointer<QNetworkReply> reply = reply_;
    if (!reply)
        throw HttpFailure(HttpFailureKind::cancel, HttpRequestOptions{}, QStringLiteral("The answer was cancelled"));
    bool timedOut = false;
    Timer timer;
    if (limit.count() > 0) {
        // The callback writes to a local of this coroutine, so the timer is cancelled as soon as
        // the wait ends. The abort is queued because it emits finished, which would otherwise
        // resume this coroutine, and cancel the timer, from inside the timer's own callback.
        timer = Clock::current().singleShot(limit, [&timedOut, reply] {
            timedOut = true;
            QMetaObject::invokeMethod(
                reply, [reply] { reply->abort(); }, Qt::QueuedConnection);
        });
    }
    co_await reply.data();
    timer.cancel();
    if (!reply)
        throw HttpFailure(HttpFailureKind::cancel, HttpRequestOptions{}, QStringLiteral("The answer was cancelled"));
    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError && !isHttpStatusError(error)) {
        // Both tests are needed: the connection can break by itself after the timer fired, and a
        // cancellation can have another cause than the timer.
        if (timedOut && error == QNetworkReply::OperationCanceledError) {
            HttpFailure failure(HttpFailureKind::receiveTimeout, HttpRequestOptions{},
                                QStringLiteral("The answer's body took longer than %1 ms").arg(limit.count()));
            throw failure;
        }
        throw failureOf(*reply);
    }
    co_return reply->readAll();
}

void StreamedHttpResponse::cancel()
{
    if (!reply_)
        return;
    // Deleting the reply stops an unfinished transfer and releases its
    // connection. (An abort would also work, but the network stack reports
    // the late failure of an error status after it as an internal fault.)
    reply_->deleteLater();
    // The reply is deleted later, from the event loop. Clearing the pointer now makes body() null
    // at once and turns the destructor's call into a no-op.
    reply_ = nullptr;
}

} // namespace tavrin
