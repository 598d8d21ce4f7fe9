#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"

#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/network_error_kind.h"
#include "app/modules/home/workbench/marketplace/marketplace_answer.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/modules/home/workbench/marketplace/marketplace_transfer_thread.h"
#include "app/utils/async/released_on_worker.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

namespace tavrin {

namespace {

bool isLoopbackName(const QString &host)
{
    return host == u"127.0.0.1" || host == u"localhost" || host == u"::1";
}

HttpRequestOptions describe(const QByteArray &method, const QUrl &url)
{
    // Method and address only: the failure's text never carries headers.
    HttpRequestOptions options;
    options.method = method;
    options.path = url.toString(QUrl::FullyEncoded);
    return options;
}

HttpFailure closedFailure(const QByteArray &method, const QUrl &url)
{
    return HttpFailure(HttpFailureKind::cancel, describe(method, url), QStringLiteral("The marketplace client was closed"));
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
    transfers_ = std::make_unique<MarketplaceTransferThread>();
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
    // Ending the transfer thread stops its replies: a running request wakes
    // in its next turn and fails.
    transfers_.reset();
}

QCoro::Task<JsonValue> HttpMarketplaceApi::request(QByteArray method, QString path, std::optional<JsonObject> body)
{
    const MarketplaceSession session = session_();
    if (method != "GET" && method != "POST")
        throw ArgumentError(QStringLiteral("Invalid marketplace request method"));
    const QUrl url = target(path);
    if (!transfers_)
        throw closedFailure(method, url);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", body ? "application/json; charset=utf-8" : "application/json");
    if (!session.authorization.isEmpty())
        request.setRawHeader("Authorization", session.authorization.toUtf8());
    const QByteArray payload = body ? Json::compact(*body) : QByteArray();
    const MarketplaceTransfer transfer = transfers_->start(method, request, payload);

    // The head, then the body: each wait ends at the transfer's next step,
    // or on the clock after the head's wait or a silence between chunks.
    MarketplaceTransfer::Progress progress = transfer.progress();
    while (true) {
        if (progress.closed)
            throw closedFailure(method, url);
        if (progress.tooLarge)
            throw MarketplaceRequestFailure::responseTooLarge();
        if (progress.finished)
            break;
        const bool inBody = progress.headArrived;
        // Named locals, no ?: in the awaited expression: GCC 12 destroys such
        // temporaries twice.
        std::chrono::milliseconds limit = headTimeout;
        if (inBody)
            limit = silenceTimeout;
        MarketplaceTransfer::Activity next = transfer.activity(progress, limit);
        if (!co_await next) {
            transfer.cancel();
            throw HttpFailure(HttpFailureKind::receiveTimeout, describe(method, url),
                              inBody ? QStringLiteral("The answer's body was silent for %1 ms").arg(silenceTimeout.count())
                                     : QStringLiteral("No answer head within %1 ms").arg(headTimeout.count()));
        }
        progress = transfer.progress();
    }
    MarketplaceTransferResult result = transfer.take();
    if (!result.headArrived || (result.error != QNetworkReply::NoError && !isHttpStatusError(result.error))) {
        HttpFailure failure(networkErrorKind(result.error), describe(method, url));
        failure.withErrorText(result.errorText);
        throw failure;
    }

    const bool longAnswer = result.body.size() > workerParseBytes;
    if (session_().identity() != session.identity()) {
        if (longAnswer)
            releaseOnWorker(std::move(result.body));
        throw MarketplaceRequestFailure::accountChanged();
    }

    // The body goes to the parse (on a worker for a long answer) and is
    // released there: the UI thread never touches the bytes. The document
    // comes back through a holder, not as the future's result: a future
    // keeps its result until its watcher is deleted in a later turn, and
    // the document's last reference dropped there would free it on this
    // thread.
    const auto parsed = std::make_shared<std::optional<JsonValue>>();
    auto parse = [parsed, body = std::move(result.body)]() mutable {
        *parsed = MarketplaceAnswer::parse(body);
        body = QByteArray();
    };
    if (longAnswer)
        co_await QtConcurrent::run(std::move(parse));
    else
        parse();
    // The envelope's reference goes on a worker, whatever the reading below
    // throws: for a refused or malformed answer it is the document's last.
    std::optional<JsonValue> answer = std::move(*parsed);
    parsed->reset();
    const auto releaseAnswer = qScopeGuard([&answer, longAnswer] {
        if (longAnswer)
            releaseOnWorker(std::exchange(answer, std::nullopt));
    });
    co_return MarketplaceAnswer::data(result.status, answer);
}

} // namespace tavrin
