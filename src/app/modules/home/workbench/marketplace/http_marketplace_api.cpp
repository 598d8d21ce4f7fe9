#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"

#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/network_error_kind.h"
#include "app/modules/home/workbench/marketplace/marketplace_answer.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/network/network_threads_at_exit.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <coroutine>
#include <vector>

namespace tavrin {

namespace {

bool isLoopbackName(const QString &host)
{
    return host == u"127.0.0.1" || host == u"localhost" || host == u"::1";
}

bool hasHead(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

HttpRequestOptions describe(const QByteArray &method, const QUrl &url)
{
    // Method and address only: the failure's text never carries headers.
    HttpRequestOptions options;
    options.method = method;
    options.path = url.toString(QUrl::FullyEncoded);
    return options;
}

// Resumes the waiting request at the reply's next event (head, bytes, end,
// destruction) or when the clock's wait runs out, always in a later turn
// of the event loop: the reply is never touched inside its own signals.
// Copies share one wait (the coroutine machinery may copy an awaiter).
class NextReplyEvent {
public:
    NextReplyEvent(QNetworkReply *reply, std::chrono::milliseconds limit) : state_(std::make_shared<State>())
    {
        state_->reply = reply;
        state_->limit = limit;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        State *state = state_.get();
        state->waiting = waiting;
        const std::weak_ptr<State> weak = state_;
        const auto wake = [weak] {
            if (const auto live = weak.lock())
                live->wake(false);
        };
        state->connections.push_back(QObject::connect(state->reply, &QNetworkReply::metaDataChanged, wake));
        state->connections.push_back(QObject::connect(state->reply, &QNetworkReply::readyRead, wake));
        state->connections.push_back(QObject::connect(state->reply, &QNetworkReply::finished, wake));
        state->connections.push_back(QObject::connect(state->reply, &QObject::destroyed, wake));
        state->timer = Clock::current().singleShot(state->limit, [weak] {
            if (const auto live = weak.lock())
                live->wake(true);
        });
    }
    // False when the wait ran out.
    bool await_resume() const noexcept { return !state_->timedOut; }

private:
    struct State {
        QNetworkReply *reply = nullptr;
        std::chrono::milliseconds limit{0};
        std::coroutine_handle<> waiting;
        std::vector<QMetaObject::Connection> connections;
        Timer timer;
        bool woken = false;
        bool timedOut = false;

        ~State() { disconnectAll(); }
        void disconnectAll()
        {
            for (const QMetaObject::Connection &connection : connections)
                QObject::disconnect(connection);
            connections.clear();
            timer.cancel();
        }
        void wake(bool ranOut)
        {
            if (woken)
                return;
            woken = true;
            timedOut = ranOut;
            disconnectAll();
            const std::coroutine_handle<> handle = waiting;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        }
    };

    std::shared_ptr<State> state_;
};

// Stops the transfer: the body stream is cancelled before a failure goes on.
void drop(const QPointer<QNetworkReply> &reply)
{
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
}

} // namespace

HttpMarketplaceApi::HttpMarketplaceApi(const QUrl &origin, MarketplaceSessionProvider session)
    : origin_(origin), session_(std::move(session))
{
    const bool secure = origin.scheme() == u"https";
    const bool loopback = origin.scheme() == u"http" && isLoopbackName(origin.host());
    if (!origin.isValid() || !origin.userInfo().isEmpty() || origin.hasQuery() || origin.hasFragment()
        || origin.host().isEmpty() || !(secure || loopback))
        throw ArgumentError(QStringLiteral("Use HTTPS or a loopback marketplace origin"));
    basePath_ = origin.path(QUrl::FullyEncoded);
    if (basePath_.endsWith(QLatin1Char('/')))
        basePath_.chop(1);
    manager_ = std::make_unique<QNetworkAccessManager>();
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // No cookie jar: the marketplace is authorised by its header alone.
    manager_->setCookieJar(nullptr);
    manager_->setAutoDeleteReplies(false);
    stopNetworkThreadAtExit(*manager_);
}

HttpMarketplaceApi::~HttpMarketplaceApi() = default;

QString HttpMarketplaceApi::identity() const
{
    return session_().identity();
}

QUrl HttpMarketplaceApi::target(const QString &path) const
{
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QStringLiteral("//")) || path.contains(QStringLiteral("..")))
        throw ArgumentError(QStringLiteral("Invalid marketplace request path"));
    const QUrl relative = QUrl::fromEncoded(path.toUtf8(), QUrl::StrictMode);
    if (!relative.isValid() || !relative.isRelative() || !relative.host().isEmpty())
        throw ArgumentError(QStringLiteral("Invalid marketplace request path"));
    QUrl url = origin_;
    url.setPath(basePath_ + QStringLiteral("/app-api/v1/marketplace") + relative.path(QUrl::FullyEncoded),
                QUrl::StrictMode);
    if (relative.hasQuery())
        url.setQuery(relative.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QString HttpMarketplaceApi::encodeId(const QString &id)
{
    return QString::fromLatin1(id.toUtf8().toPercentEncoding("!~*'()"));
}

void HttpMarketplaceApi::close()
{
    // Destroying the client destroys its replies: a running request wakes
    // and fails.
    manager_.reset();
}

QCoro::Task<JsonValue> HttpMarketplaceApi::request(QByteArray method, QString path, std::optional<JsonObject> body)
{
    const MarketplaceSession session = session_();
    if (method != "GET" && method != "POST")
        throw ArgumentError(QStringLiteral("Invalid marketplace request method"));
    const QUrl url = target(path);
    if (!manager_)
        throw HttpFailure(HttpFailureKind::cancel, describe(method, url), QStringLiteral("The marketplace client was closed"));

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", body ? "application/json; charset=utf-8" : "application/json");
    if (!session.authorization.isEmpty())
        request.setRawHeader("Authorization", session.authorization.toUtf8());
    const QByteArray payload = body ? Json::compact(*body) : QByteArray();
    QPointer<QNetworkReply> reply = method == "GET" ? manager_->get(request) : manager_->post(request, payload);
    reply->setReadBufferSize(256 * 1024);

    while (reply && !reply->isFinished() && !hasHead(*reply)) {
        NextReplyEvent head(reply.data(), headTimeout);
        if (!co_await head) {
            drop(reply);
            throw HttpFailure(HttpFailureKind::receiveTimeout, describe(method, url),
                              QStringLiteral("No answer head within %1 ms").arg(headTimeout.count()));
        }
    }
    // The body as the reply's own chunks: taking them costs the UI thread
    // no copy; a long body is joined (and parsed) on a worker.
    QByteArrayList chunks;
    qsizetype received = 0;
    while (true) {
        if (!reply)
            throw HttpFailure(HttpFailureKind::cancel, describe(method, url),
                              QStringLiteral("The marketplace client was closed"));
        if (const qint64 available = reply->bytesAvailable(); available > 0) {
            if (received + available > maxBodyBytes) {
                drop(reply);
                throw MarketplaceRequestFailure::responseTooLarge();
            }
            chunks.append(reply->readAll());
            received += chunks.constLast().size();
            continue;
        }
        if (reply->isFinished())
            break;
        NextReplyEvent next(reply.data(), silenceTimeout);
        if (!co_await next) {
            drop(reply);
            throw HttpFailure(HttpFailureKind::receiveTimeout, describe(method, url),
                              QStringLiteral("The answer's body was silent for %1 ms").arg(silenceTimeout.count()));
        }
    }
    const QNetworkReply::NetworkError error = reply->error();
    const bool headArrived = hasHead(*reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    if (!headArrived || (error != QNetworkReply::NoError && !isHttpStatusError(error))) {
        HttpFailure failure(networkErrorKind(error), describe(method, url));
        failure.withErrorText(errorText);
        throw failure;
    }

    if (session_().identity() != session.identity())
        throw MarketplaceRequestFailure::accountChanged();

    const auto parse = [chunks = std::move(chunks)] {
        return MarketplaceAnswer::parse(chunks.size() == 1 ? chunks.constFirst() : chunks.join());
    };
    std::optional<JsonValue> parsed;
    if (received > workerParseBytes)
        parsed = co_await QtConcurrent::run(parse);
    else
        parsed = parse();
    co_return MarketplaceAnswer::data(status, parsed);
}

} // namespace tavrin
