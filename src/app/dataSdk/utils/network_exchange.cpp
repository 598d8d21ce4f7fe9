#include "app/dataSdk/utils/network_exchange.h"

#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/http_wire_format.h"
#include "app/dataSdk/utils/network_error_kind.h"
#include "app/dataSdk/utils/send_once_device.h"
#include "app/utils/async/later_deleter.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QtConcurrent>

#include <functional>
#include <optional>

namespace tavrin {

namespace {

quint64 nextCallId = 1;

// Keeps the time limits of one attempt. A limit that runs out marks the
// attempt and aborts the reply in a later turn of the event loop, so the
// waiting coroutine never resumes inside a timer callback.
class AttemptWatch : public QObject {
public:
    AttemptWatch(QNetworkReply *reply, NetworkExchangeLimits limits, std::function<void()> onSent,
                 std::function<void(qint64, qint64)> onProgress)
        : reply_(reply), limits_(limits), onSent_(std::move(onSent))
    {
        if (limits_.connectTimeout.count() > 0)
            connectTimer_ = Clock::current().singleShot(limits_.connectTimeout,
                                                        [this] { expire(HttpFailureKind::connectionTimeout); });
        connect(reply, &QNetworkReply::encrypted, this, &AttemptWatch::markConnected);
        connect(reply, &QNetworkReply::uploadProgress, this,
                [this, onProgress = std::move(onProgress)](qint64 sent, qint64 total) {
                    if (sent > 0)
                        markConnected();
                    if (onProgress)
                        onProgress(sent, total);
                });
        connect(reply, &QNetworkReply::requestSent, this, [this] {
            markConnected();
            armReceive();
            if (!sent_) {
                sent_ = true;
                onSent_();
            }
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, &AttemptWatch::answerBytesArrived);
        connect(reply, &QNetworkReply::readyRead, this, &AttemptWatch::answerBytesArrived);
        connect(reply, &QNetworkReply::downloadProgress, this, &AttemptWatch::answerBytesArrived);
    }

    std::optional<HttpFailureKind> timedOut() const { return timedOut_; }

private:
    void markConnected()
    {
        connectTimer_.cancel();
    }

    void answerBytesArrived()
    {
        markConnected();
        armReceive();
    }

    void armReceive()
    {
        if (timedOut_ || limits_.receiveTimeout.count() <= 0)
            return;
        receiveTimer_ = Clock::current().singleShot(limits_.receiveTimeout,
                                                    [this] { expire(HttpFailureKind::receiveTimeout); });
    }

    void expire(HttpFailureKind kind)
    {
        if (timedOut_)
            return;
        timedOut_ = kind;
        connectTimer_.cancel();
        receiveTimer_.cancel();
        QMetaObject::invokeMethod(
            this, [this] { reply_->abort(); }, Qt::QueuedConnection);
    }

    QNetworkReply *reply_;
    NetworkExchangeLimits limits_;
    std::function<void()> onSent_;
    Timer connectTimer_;
    Timer receiveTimer_;
    bool sent_ = false;
    std::optional<HttpFailureKind> timedOut_;
};

QNetworkReply *start(QNetworkAccessManager &manager, const QByteArray &method, WireRequest &wire, bool once)
{
    if (wire.multipart) {
        QNetworkReply *reply = manager.sendCustomRequest(wire.request, method, wire.multipart.get());
        wire.multipart.release()->setParent(reply);
        return reply;
    }
    if (!wire.hasBody && method == "GET")
        return manager.get(wire.request);
    if (wire.bytes.isEmpty()) {
        // Qt signals neither "request sent" nor any upload progress for an
        // empty upload device, which would leave the connect limit running
        // and the receive limit unarmed. Without a device it signals
        // "request sent" once the head is written; the head stays the same.
        wire.request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        return manager.sendCustomRequest(wire.request, method);
    }
    if (once) {
        // Qt resends a buffered body when the link drops after the request
        // went out; this body cannot be rewound, so it goes out once.
        auto *body = new SendOnceDevice(wire.bytes);
        wire.request.setHeader(QNetworkRequest::ContentLengthHeader, wire.bytes.size());
        wire.request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        QNetworkReply *reply = manager.sendCustomRequest(wire.request, method, body);
        body->setParent(reply);
        return reply;
    }
    return manager.sendCustomRequest(wire.request, method, wire.bytes);
}

HttpHeaders sentHeaders(const QNetworkRequest &request)
{
    HttpHeaders headers;
    for (const QByteArray &name : request.rawHeaderList())
        headers.append(name, request.rawHeader(name));
    return headers;
}

HttpHeaders answerHeaders(const QNetworkReply &reply)
{
    HttpHeaders headers;
    for (const auto &[name, value] : reply.rawHeaderPairs())
        headers.append(name, value);
    return headers;
}

// An answer's body as decoded, with what the request's worker reader read
// of it, or the text of a JSON body that does not parse.
struct DecodedBody {
    JsonValue data;
    std::shared_ptr<const void> workerRead;
    std::optional<QString> parseError;
};

DecodedBody decodeBody(const QByteArray &contentType, const QByteArray &body, const HttpWorkerReader &reader)
{
    DecodedBody decoded;
    try {
        decoded.data = decodeAnswerBody(contentType, body);
    } catch (const FormatException &parseError) {
        decoded.parseError = parseError.toString();
        return decoded;
    }
    if (reader)
        decoded.workerRead = reader(decoded.data);
    return decoded;
}

} // namespace

QCoro::Task<HttpResponse> runNetworkExchange(QNetworkAccessManager &manager, HttpRequestOptions options,
                                             NetworkExchangeLimits limits,
                                             QList<std::shared_ptr<HttpEventListener>> listeners)
{
    WireRequest wire = buildWireRequest(options);
    HttpCallInfo call;
    call.id = nextCallId++;
    call.method = options.method;
    call.url = wire.request.url();
    call.headers = sentHeaders(wire.request).redacted();
    call.requestBodyBytes = wire.multipart ? -1 : wire.bytes.size();
    call.startedAtMs = Clock::current().nowMs();
    for (const auto &listener : listeners)
        listener->callStart(call);

    const LaterOwned<QNetworkReply> reply(start(manager, options.method, wire, options.extra.noRetry));
    const AttemptWatch watch(
        reply.get(), limits,
        [&listeners, &call] {
            for (const auto &listener : listeners)
                listener->requestSent(call);
        },
        options.onSendProgress);

    co_await reply.get();

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = error == QNetworkReply::NoError || (status.isValid() && isHttpStatusError(error));
    std::optional<HttpFailure> failure;
    if (!answered) {
        const HttpFailureKind kind = error == QNetworkReply::OperationCanceledError && watch.timedOut()
                                       ? *watch.timedOut()
                                       : networkErrorKind(error);
        failure.emplace(kind, options, kind == HttpFailureKind::badCertificate ? reply->errorString() : QString());
        failure->withErrorText(reply->errorString());
    } else {
        const QByteArray body = reply->readAll();
        HttpResponse response;
        response.status = status.toInt();
        response.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        response.headers = answerHeaders(*reply);
        response.request = options;
        const QByteArray contentType = response.headers.value("Content-Type").value_or(QByteArray());
        DecodedBody decoded;
        if (options.workerReader) {
            QFuture<DecodedBody> decoding = QtConcurrent::run(decodeBody, contentType, body, options.workerReader);
            decoded = co_await decoding;
        } else {
            decoded = decodeBody(contentType, body, {});
        }
        if (decoded.parseError) {
            failure.emplace(HttpFailureKind::unknown, options);
            failure->withErrorText(*decoded.parseError);
        } else {
            response.data = std::move(decoded.data);
            response.workerRead = std::move(decoded.workerRead);
        }
        if (!failure) {
            for (const auto &listener : listeners)
                listener->callEnd(call, response, body.size());
            co_return response;
        }
    }
    for (const auto &listener : listeners)
        listener->callFailed(call, *failure);
    throw *failure;
}

} // namespace tavrin
