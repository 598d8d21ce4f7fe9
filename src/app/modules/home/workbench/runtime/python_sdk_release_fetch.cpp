/*
 * Runs GET requests under a time limit and a byte limit and hands back status, ETag and body, or
 * throws when no usable answer came. get starts the request and waits for its end, while signal
 * handlers and timers fill a shared Progress or abort the reply. The flags in Progress then tell a
 * time limit and a cut body from other errors. Client is shared by the fetch object and its
 * running requests, so close can reach them.
 */
#include "app/modules/home/workbench/runtime/python_sdk_release_fetch.h"

#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroSignal>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>

namespace tavrin {

namespace {

bool allowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    if (url.host() == u"localhost")
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

// Whether the reply ended with a whole answer: no error, or an error that
// only names the answer's HTTP status.
bool answered(QNetworkReply::NetworkError error)
{
    // These are Qt's error codes, not HTTP statuses: a 404 arrives as 203 and a 500 as 401. A
    // refused connection is 1 and an abort is 5, so neither counts as answered.
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299)
        || error == QNetworkReply::ProtocolInvalidOperationError || (code >= 401 && code <= 499);
}

} // namespace

struct PythonSdkReleaseFetch::Client {
    QNetworkAccessManager manager;
    QSet<QNetworkReply *> inFlight;
    bool closed = false;
};

PythonSdkReleaseFetch::PythonSdkReleaseFetch() : client_(std::make_shared<Client>()) {}

PythonSdkReleaseFetch::~PythonSdkReleaseFetch()
{
    close();
}

void PythonSdkReleaseFetch::close()
{
    client_->closed = true;
    // Each abort finishes its reply at once; the set changes meanwhile.
    const QSet<QNetworkReply *> replies = client_->inFlight;
    for (QNetworkReply *reply : replies)
        reply->abort();
}

QCoro::Task<PythonSdkReleaseFetch::Answer> PythonSdkReleaseFetch::get(QUrl url,
                                                                      QList<QPair<QByteArray, QByteArray>> headers,
                                                                      qsizetype byteLimit)
{
    // The client, not this object, is what the wait needs: it outlives a
    // fetch object that goes while a request runs.
    const std::shared_ptr<Client> client = client_;
    if (client->closed)
        throw StateError(QStringLiteral("The release client is closed"));
    if (!allowedAddress(url))
        throw StateError(QStringLiteral("Release checks use https only"));
    QNetworkRequest request(url);
    // A redirect comes back as its own 3xx answer, so no address is requested that has not passed
    // the test above.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = client->manager.get(request);
    client->inFlight.insert(reply);

    struct Progress {
        QByteArray body;
        bool cutOff = false;
        bool timedOut = false;
        Timer limit;
    };
    auto progress = std::make_shared<Progress>();
    const QPointer<QNetworkReply> watched(reply);
    const auto expire = [progress, watched] {
        progress->timedOut = true;
        if (watched)
            watched->abort();
    };
    progress->limit = Clock::current().singleShot(headLimit, expire);
    // The head's arrival swaps in a new timer, so an answer may take 20 seconds for its head and
    // another 20 for its body.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [progress, expire] {
        progress->limit = Clock::current().singleShot(bodyLimit, expire);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [progress, reply, byteLimit] {
        // One byte beyond the limit is let in to tell a full body from a longer one: with a limit
        // of 10, ten bytes pass and an eleventh sets cutOff.
        progress->body += reply->read(byteLimit + 1 - progress->body.size());
        if (progress->body.size() > byteLimit) {
            progress->cutOff = true;
            progress->body.truncate(byteLimit + 1);
            reply->abort();
        }
    });
    // Waiting for the signal of a reply that has already finished would never end.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    client->inFlight.remove(reply);
    // The coroutine may be running inside the reply's own signal, so deletion is put off; the
    // reply stays readable for the lines below.
    reply->deleteLater();
    progress->limit = {};
    if (!progress->cutOff && reply->bytesAvailable() > 0)
        progress->body += reply->read(byteLimit + 1 - progress->body.size());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (progress->timedOut)
        throw StateError(QStringLiteral("The release answer took too long"));
    // The abort at the byte limit leaves a cancel error, which answered refuses, so cutOff is let
    // through separately. An abort by close sets no flag and throws even if a status had arrived.
    if (!status.isValid() || !(answered(reply->error()) || progress->cutOff))
        throw StateError(QStringLiteral("No release answer: ") + reply->errorString());
    Answer answer;
    answer.status = status.toInt();
    const QByteArray etag = reply->rawHeader("ETag");
    if (!etag.isEmpty())
        answer.etag = QString::fromLatin1(etag);
    answer.body = std::move(progress->body);
    answer.cutOff = progress->cutOff || answer.body.size() > byteLimit;
    co_return answer;
}

} // namespace tavrin
