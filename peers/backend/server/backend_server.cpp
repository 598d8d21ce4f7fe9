#include "backend/server/backend_server.h"

#include "backend/endpoints/funding_page_endpoint.h"
#include "backend/endpoints/onboarding_page_endpoints.h"
#include "backend/endpoints/static_image_endpoints.h"
#include "backend/endpoints/uploaded_file_endpoints.h"
#include "backend/endpoints/app/app_api_endpoints.h"
#include "backend/endpoints/app_api_fallback.h"
#include "backend/endpoints/community/community_endpoints.h"
#include "backend/endpoints/oauth_token_endpoint.h"
#include "backend/endpoints/realtime/ws_ticket_endpoint.h"
#include "backend/endpoints/old_bank_card_endpoint.h"
#include "backend/endpoints/old_calendar_endpoints.h"
#include "backend/endpoints/old_chat_message_endpoint.h"
#include "backend/endpoints/old_question_answer_endpoint.h"
#include "backend/endpoints/old_security_question_endpoints.h"
#include "backend/endpoints/old_security_setting_endpoint.h"
#include "backend/server/api_envelope.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_paths.h"
#include "backend/server/body_limit.h"
#include "backend/endpoints/realtime/ws_ticket_book.h"

#include "app/utils/clock/clock.h"
#include "app/utils/log/log_excerpt.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>

#include <QWebSocket>

#include <algorithm>
#include <chrono>
#include <exception>

namespace tavrin {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

BackendRequest toBackendRequest(const QHttpServerRequest &request)
{
    return BackendRequest{methodName(request.method()), request.url().path(),
                          request.url().path(QUrl::FullyEncoded), request.query(), request.headers(),
                          request.body()};
}

void write(const BackendResponse &answer, QHttpServerResponder &&responder)
{
    QHttpServerResponse response(answer.contentType, answer.body,
                                 static_cast<QHttpServerResponse::StatusCode>(answer.status));
    response.write(std::move(responder));
}

} // namespace

BackendServer::BackendServer(BackendSettings settings, QObject *parent)
    : QAbstractHttpServer(parent),
      state_(std::move(settings)),
      webSocket_(WsTicketBook::shared()),
      marketPush_(webSocket_, state_.market),
      orderPush_(webSocket_, state_)
{
    // The HTTP server does the upgrade handshake; the socket admits or
    // refuses the connection by its ticket.
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (hasPendingWebSocketConnections())
            webSocket_.adopt(nextPendingWebSocketConnection().release());
    });
    if (const int rate = state_.settings.marketTicksPerSecond; rate > 0) {
        const auto interval = std::chrono::milliseconds(std::max(1, 1000 / rate));
        marketTimer_ = Clock::current().repeating(interval, [this] { stepMarket(); });
    }
    OAuthTokenEndpoint::install(routes_, state_);
    AppApiFallback::install(routes_);
    AppApiEndpoints::install(routes_, state_);
    OldSecuritySettingEndpoint::install(routes_, state_);
    OldSecurityQuestionEndpoints::install(routes_, state_);
    OldQuestionAnswerEndpoint::install(routes_, state_);
    OldCalendarEndpoints::install(routes_);
    OldBankCardEndpoint::install(routes_, state_);
    OldChatMessageEndpoint::install(routes_, state_);
    CommunityEndpoints::install(routes_, state_);
    WsTicketEndpoint::install(routes_, state_);
    StaticImageEndpoints::install(routes_);
    FundingPageEndpoint::install(routes_);
    OnboardingPageEndpoints::install(routes_);
    UploadedFileEndpoints::install(routes_, state_);
}

quint16 BackendServer::listenOnLoopback(quint16 port)
{
    port_ = listen(QHostAddress::LocalHost, port);
    return port_;
}

QUrl BackendServer::origin() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port_);
    return url;
}

QUrl BackendServer::webSocketUrl() const
{
    QUrl url = origin();
    url.setScheme(QStringLiteral("ws"));
    url.setPath(BackendPaths::socket() + QStringLiteral("/ws"));
    return url;
}

void BackendServer::stepMarket()
{
    const qint64 now = Clock::current().nowMs();
    marketPush_.publish(state_.market.step(), now);
    state_.books.forEach([now](const QString &, DemoTradingAccount &book) { book.fillCrossed(now); });
    orderPush_.publishEvents(now);
    orderPush_.publishFloats(now);
}

void BackendServer::setDemoReviewStages(std::optional<DemoReviewStage> kyc, std::optional<DemoReviewStage> account)
{
    state_.profile.kycStage = std::move(kyc);
    state_.profile.accountStage = std::move(account);
}

BackendResponse BackendServer::answer(const BackendRequest &request) const
{
    // Qt's HTTP server hands over a request only once it has read the whole
    // body (it offers no look at the headers before), so an oversized body
    // is refused here, before any handler parses, keeps or echoes it.
    if (const qsizetype limit = BodyLimit::forPath(request.path); request.body.size() > limit)
        return ApiEnvelope::failure(BackendCode::bodyTooLarge,
                                    QStringLiteral("The request body is larger than %1 bytes").arg(limit), 413);
    const BackendHandler *handler = routes_.find(request.method, request.path);
    if (!handler)
        return ApiEnvelope::failure(BackendCode::notAvailable, QStringLiteral("Not available"), 404);
    try {
        return (*handler)(request);
    } catch (const std::exception &error) {
        // The path and the failure may carry the client's bytes: quoted in
        // short.
        qWarning("tavrin-backend: %s %s failed: %s", request.method.constData(),
                 qPrintable(logExcerpt(request.path)), qPrintable(logExcerpt(QString::fromUtf8(error.what()))));
        return ApiEnvelope::failure(BackendCode::internalError, QStringLiteral("Internal error"),
                                    500);
    }
}

bool BackendServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // An upgrade request is taken without an HTTP answer: the HTTP server
    // then does the handshake and hands the connection to the socket.
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return true;
    const BackendRequest received = toBackendRequest(request);
    if (recording_)
        received_.append(received);
    write(answer(received), makeResponder(request, socket));
    // After the answer, so the client hears of its order no earlier than
    // the server's own reply allows.
    orderPush_.publishEvents(Clock::current().nowMs());
    return true;
}

void BackendServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Unreached: handleRequest answers every request.
    write(ApiEnvelope::failure(BackendCode::notAvailable, QStringLiteral("Not available"), 404),
          makeResponder(request, socket));
}

} // namespace tavrin
