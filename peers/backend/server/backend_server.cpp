/*
 * Ties the demo state, the route table, the HTTP connections and the realtime pushes together. A
 * request passes from its HttpConnection through controlledAnswer, which applies the test
 * controls, to answer, which finds and runs the handler. The handlers and the market timer change
 * the same state_, and orderPush_ publishes what changed: after an HTTP answer, after a market
 * step, or directly from the methods that change orders without a request. Call listenOnLoopback
 * before relying on origin() or on the links in answers, since both need the port.
 */
#include "backend/server/backend_server.h"

#include "backend/endpoints/funding_page_endpoint.h"
#include "backend/endpoints/onboarding_page_endpoints.h"
#include "backend/endpoints/static_image_endpoints.h"
#include "backend/endpoints/uploaded_file_endpoints.h"
#include "backend/endpoints/sdk_release_feed_endpoints.h"
#include "backend/endpoints/app/app_api_endpoints.h"
#include "backend/endpoints/app_api_fallback.h"
#include "backend/endpoints/community/community_endpoints.h"
#include "backend/endpoints/marketplace/marketplace_endpoints.h"
#include "backend/endpoints/oauth_token_endpoint.h"
#include "backend/endpoints/realtime/ws_ticket_endpoint.h"
#include "backend/endpoints/old_bank_card_endpoint.h"
#include "backend/endpoints/old_calendar_endpoints.h"
#include "backend/endpoints/old_chat_message_endpoint.h"
#include "backend/endpoints/old_question_answer_endpoint.h"
#include "backend/endpoints/old_security_question_endpoints.h"
#include "backend/endpoints/old_security_setting_endpoint.h"
#include "backend/demo/order_time.h"
#include "backend/server/api_envelope.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_paths.h"
#include "backend/server/body_limit.h"
#include "backend/server/http_connection.h"
#include "backend/endpoints/realtime/ws_ticket_book.h"

#include "app/utils/clock/clock.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/log/log_excerpt.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>
#include <utility>
#include <exception>

namespace tavrin {

// The members are initialised in the order of their declaration: state_ and webSocket_ come before
// the two pushes, which are built from them. The settings parameter has been moved from by then,
// so the body reads state_.settings.
BackendServer::BackendServer(BackendSettings settings, QObject *parent)
    : QObject(parent),
      state_(std::move(settings)),
      webSocket_(WsTicketBook::shared()),
      marketPush_(webSocket_, state_.market),
      orderPush_(webSocket_, state_)
{
    runFolder_ = state_.settings.runFolder;
    if (runFolder_.isEmpty()) {
        // QTemporaryDir removes the folder when the server is destroyed; a folder named in the
        // settings is left in place.
        ownRunFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tavrin-backend-XXXXXX"));
        runFolder_ = ownRunFolder_->path();
    }
    state_.uploads.setFolder(runFolder_ + QStringLiteral("/uploads"));
    connect(&tcp_, &QTcpServer::newConnection, this, &BackendServer::onNewConnection);
    if (const int rate = state_.settings.marketTicksPerSecond; rate > 0) {
        // A rate of 4 gives 250 ms. Above 1000 the integer division yields 0, so the interval is
        // held at 1 ms.
        const auto interval = std::chrono::milliseconds(std::max(1, 1000 / rate));
        marketTimer_ = Clock::current().repeating(interval, [this] { stepMarket(); });
    }
    // The order of the installs does not decide between an exact route and a fallback, as find
    // prefers the exact one. Two installs of the same method and path would make add throw and the
    // constructor fail.
    OAuthTokenEndpoint::install(routes_, state_);
    AppApiFallback::install(routes_);
    AppApiEndpoints::install(routes_, state_);
    OldSecuritySettingEndpoint::install(routes_, state_);
    OldSecurityQuestionEndpoints::install(routes_, state_);
    OldQuestionAnswerEndpoint::install(routes_, state_);
    OldCalendarEndpoints::install(routes_, state_);
    OldBankCardEndpoint::install(routes_, state_);
    OldChatMessageEndpoint::install(routes_, state_);
    CommunityEndpoints::install(routes_, state_);
    MarketplaceEndpoints::install(routes_, state_);
    WsTicketEndpoint::install(routes_, state_);
    StaticImageEndpoints::install(routes_);
    FundingPageEndpoint::install(routes_);
    OnboardingPageEndpoints::install(routes_);
    UploadedFileEndpoints::install(routes_, state_);
    SdkReleaseFeedEndpoints::install(routes_);
}

quint16 BackendServer::listenOnLoopback(quint16 port)
{
    port_ = tcp_.listen(QHostAddress::LocalHost, port) ? tcp_.serverPort() : 0;
    // Comes after port_ is set, because origin() builds its URL from it.
    state_.publicOrigin = state_.settings.publicOrigin.isEmpty() ? origin() : state_.settings.publicOrigin;
    return port_;
}

// The port in the URL is 0 until listenOnLoopback has succeeded.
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
    // One time serves the whole step. The prices move first, then the books fill what the move
    // crossed, and only then do the order events and floats go out, so that they include these
    // fills.
    const qint64 now = Clock::current().nowMs();
    marketPush_.publish(state_.market.step(), now);
    state_.books.forEach([now](const QString &, DemoTradingAccount &book) { book.fillCrossed(now); });
    orderPush_.publishEvents(now);
    orderPush_.publishFloats(now);
}

// Both stages are replaced together: an empty argument clears its stage rather than keeping the
// earlier one.
void BackendServer::setDemoReviewStages(std::optional<DemoReviewStage> kyc, std::optional<DemoReviewStage> account)
{
    state_.profile.kycStage = std::move(kyc);
    state_.profile.accountStage = std::move(account);
}

BackendResponse BackendServer::withOwnPictureOrigin(BackendResponse response) const
{
    // The demo data names its pictures below an origin of no real host.
    // Looking that name up costs each terminal a resolver's wait, also at
    // its exit, where the network thread waits for the lookups under way:
    // the answers name this server's own origin instead, which has no such
    // picture and answers 404 at once, as for any missing picture.
    static const QByteArray demoOrigin = QByteArrayLiteral("https://static.tavrin.test/");
    // Without a valid public origin there is nothing to put in place of the demo one, so the body
    // goes out as it is.
    if (!state_.publicOrigin.isValid() || !response.body.contains(demoOrigin))
        return response;
    const QByteArray own = state_.publicOrigin.toString(QUrl::FullyEncoded | QUrl::StripTrailingSlash).toUtf8()
        + BackendPaths::demoPictures().toUtf8() + '/';
    // The body may change its length here; the Content-Length is counted later, in
    // HttpConnection::responseBytes.
    response.body.replace(demoOrigin, own);
    return response;
}

// Runs a request through the body limit, the route lookup and the handler, and turns a failure of
// each into an envelope. It applies no order controls and publishes nothing; both are left to the
// callers.
BackendResponse BackendServer::answer(const BackendRequest &request) const
{
    // The connection refuses an announced body beyond the limit before it
    // reads it; checked again here for requests that reach the table
    // another way.
    if (const qsizetype limit = BodyLimit::forPath(request.path); request.body.size() > limit)
        return ApiEnvelope::failure(BackendCode::bodyTooLarge,
                                    QStringLiteral("The request body is larger than %1 bytes").arg(limit), 413);
    const BackendHandler *handler = routes_.find(request.method, request.path);
    if (!handler)
        return ApiEnvelope::failure(BackendCode::notAvailable, QStringLiteral("Not available"), 404);
    // A handler's exception ends here as an answer, so it does not unwind through the Qt slot that
    // was reading the request. The detail goes to the log and the client gets a general message.
    try {
        return withOwnPictureOrigin((*handler)(request));
    } catch (const std::exception &error) {
        // The path and the failure may carry the client's bytes: quoted in
        // short.
        qWarning("tavrin-backend: %s %s failed: %s", request.method.constData(),
                 qPrintable(logExcerpt(request.path)), qPrintable(logExcerpt(QString::fromUtf8(error.what()))));
        return ApiEnvelope::failure(BackendCode::internalError, QStringLiteral("Internal error"),
                                    500);
    }
}

void BackendServer::onNewConnection()
{
    // One newConnection signal can stand for several waiting sockets, so they are taken until none
    // is left.
    while (QTcpSocket *socket = tcp_.nextPendingConnection()) {
        // With a limit of 2, a third connection gets the 503. It has no HttpConnection and is not
        // counted.
        if (connections_ >= state_.settings.http.maxConnections) {
            // Answered and closed at once: what it sends is never read.
            socket->write(HttpConnection::responseBytes(
                ApiEnvelope::failure(BackendCode::tooManyConnections, QStringLiteral("Too many connections"), 503),
                true, false));
            // disconnectFromHost still sends the bytes written above before it closes the link.
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        ++connections_;
        auto *connection = new HttpConnection(
            socket, state_.settings.http,
            [this](const BackendRequest &request) {
                // Recorded before the controls apply, so an order that is then refused, dropped or
                // held is kept as well. Requests the connection refuses by itself, such as one
                // with a malformed head, do not get here.
                if (recording_)
                    received_.append(request);
                return controlledAnswer(request);
            },
            [this](QTcpSocket *upgraded) {
                // The socket admits or refuses the connection by its
                // ticket.
                webSocket_.takeUpgrade(upgraded);
            },
            // After the answer, so the client hears of its order no
            // earlier than the server's own reply allows.
            [this] { orderPush_.publishEvents(Clock::current().nowMs()); },
            [this](HttpConnection *held) { held_.append(held); }, this);
        // Runs however the connection ends. An upgrade to a WebSocket ends the HttpConnection too,
        // so that socket no longer counts towards the limit.
        connect(connection, &QObject::destroyed, this, [this] { --connections_; });
    }
}

// Applies at most one control to an order request. With both a refusal and a time-out set, the
// first create-order is refused and the second times out; a reply control set as well waits for a
// later order, since these branches return before it is read.
BackendResponse BackendServer::controlledAnswer(const BackendRequest &request)
{
    const bool opening = request.path.endsWith(u"/order/create-order");
    const bool closing = request.path.endsWith(u"/order/close-order");
    // The path is tested first, so that other requests do not use up the control. The refusal
    // travels in the envelope of an HTTP 200.
    if (opening && std::exchange(orderControls_.refuseNextOrder, false))
        return ApiEnvelope::failure(BackendCode::orderRefused, QStringLiteral("Order refused by the venue"), 200);
    if (opening && std::exchange(orderControls_.timeOutNextOrder, false)) {
        state_.trading.timeOut(Json::parse(request.body).toObject().value(u"ticker").toString());
        orderPush_.publishEvents(Clock::current().nowMs());
        return ApiEnvelope::success(true);
    }
    if (closing && state_.settings.closeConfirmationDelay > std::chrono::milliseconds(0)) {
        // Timers that have run are removed before a new one joins, so the list does not grow with
        // each close.
        std::erase_if(laterCloses_, [](const Timer &timer) { return !timer.isActive(); });
        // The request is copied, as the caller's object is gone when the timer fires. The timer
        // calls answer and not controlledAnswer, which would only postpone the close again. The
        // handler's result goes nowhere, because the client has already been told of success.
        laterCloses_.push_back(Clock::current().singleShot(state_.settings.closeConfirmationDelay, [this, request] {
            answer(request);
            orderPush_.publishEvents(Clock::current().nowMs());
        }));
        return ApiEnvelope::success(true);
    }
    BackendResponse response = answer(request);
    // The handler has already run, so drop and hold affect only the reply. A close-order uses up
    // the control just as a create-order does.
    if (opening || closing)
        response.delivery = std::exchange(orderControls_.nextOrderReply, BackendResponse::Delivery::send);
    return response;
}

int BackendServer::releaseHeldReplies()
{
    int released = 0;
    // The list is emptied before the replies go out, so a second call does not count them again. A
    // client that has left shows as a null pointer: of three held connections with one gone, two
    // are counted.
    for (const QPointer<HttpConnection> &connection : std::exchange(held_, {})) {
        if (connection) {
            connection->releaseHeld();
            ++released;
        }
    }
    return released;
}

int BackendServer::heldReplyCount() const
{
    // Connections that ended stay in the list as null pointers until the next release, so the size
    // of the list would be too high.
    return int(std::count_if(held_.cbegin(), held_.cend(), [](const QPointer<HttpConnection> &c) { return !c.isNull(); }));
}

void BackendServer::forceClose(const QString &orderId)
{
    state_.trading.forceClose(orderId, orderTimeMs());
    // No HTTP request is behind this change, so no answered callback would publish it.
    orderPush_.publishEvents(Clock::current().nowMs());
}

void BackendServer::setCoinSupported(const QString &coin, bool supported)
{
    // The set holds only the exceptions: supporting a coin takes it out, and repeating either call
    // changes nothing.
    if (supported)
        state_.unsupportedCoins.remove(coin);
    else
        state_.unsupportedCoins.insert(coin);
}

QString BackendServer::openPositionByHand(const DemoOrderRequest &request)
{
    const qint64 now = orderTimeMs();
    const QString orderId = state_.trading.createOrder(request, now);
    // The frames are published before the id is returned, so a test may look for them at once.
    orderPush_.publishEvents(Clock::current().nowMs());
    return orderId;
}

} // namespace tavrin
