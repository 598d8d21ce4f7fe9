#include "app/dataSdk/ws/web_socket_service.h"

#include "app/config/app_config.h"
#include "app/data/chat_store/chat_database.h"
#include "app/data/chat_store/chat_sync_service.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/ws/debug_console_state.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/dataSdk/ws/qt_connectivity_monitor.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/dataSdk/ws/utils/auth_util.h"
#include "app/dataSdk/ws/wsHandle/account_handle.h"
#include "app/dataSdk/ws/wsHandle/agent_handle.h"
#include "app/dataSdk/ws/wsHandle/app_system_handle.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/dataSdk/ws/wsHandle/order_handle.h"
#include "app/dataSdk/ws/wsHandle/social_handle.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"

#include <QPointer>
#include <QUrl>
#include <QWebSocket>

#include <QCoroWebSocket>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr auto retryDelay = 10s;
constexpr auto checkInterval = 5s;
constexpr qint64 shortPauseSeconds = 30;

void deleteSocketLater(QWebSocket *socket)
{
    if (socket)
        socket->deleteLater();
}

qint64 nowMs()
{
    return Clock::current().nowMs();
}

qint64 wholeSecondsSince(qint64 sinceMs)
{
    return (nowMs() - sinceMs) / 1000;
}

std::shared_ptr<HttpEnvironment> environment()
{
    static const std::shared_ptr<HttpEnvironment> shared = HttpEnvironment::forProcess();
    return shared;
}

} // namespace

WebSocketService::WebSocketService()
    : socket_(nullptr, &deleteSocketLater),
      keepAlive_({
          .isSignedIn = [this] { return isSignedIn(); },
          .signedOut = [this] { disconnectForLogout(); },
          .linkDead =
              [this] {
                  closeChannel();
                  isConnected_ = false;
              },
          .sendKeepAlive = [this] { send(WebSocketActionTypeEnum::keep, QString(), 0); },
          .consoleUnlocked = [this] { return debugConsoleUnlocked(); },
      }),
      dispatch_(
          {
              {1, [this](const JsonObject &) { keepAlive_.replyReceived(); }},
              {3, &marketDataHandle},
              {4, &orderHandle},
              {5, &accountHandle},
              {6, &socialHandle},
              {8, &appSystemHandle},
              {9, &agentHandle},
          },
          {{3, &takePlainMarketFrame}})
{
    DependencyContainer &container = DependencyContainer::instance();
    chatDatabase_ = container.find<ChatDatabase>();
    notificationCount_ = container.find<NotificationCountService>();
    chatSync_ = container.find<ChatSyncService>();
    userInfo_ = container.find<UserInfoService>();
    sessionStamp_ = environment()->sessionStamp();
}

WebSocketService::~WebSocketService()
{
    if (socket_)
        socket_->disconnect(this);
}

std::shared_ptr<WebSocketService> WebSocketService::maybeTo()
{
    return DependencyContainer::instance().tryFind<WebSocketService>();
}

// ---- start and close ------------------------------------------------------

void WebSocketService::onInit()
{
    lifecycleSubscription_ = AppLifecycle::subscribe(*this);
    isClosing_ = false;
    reconnectAttempts_ = 0;

    connectivity_ = DependencyContainer::instance().tryFind<ConnectivityMonitor>();
    if (!connectivity_)
        connectivity_ = std::make_shared<QtConnectivityMonitor>();
    initNetworkStatus();

    scheduleSetUp();

    connectedReaction_ = isConnected_.subscribe([this](bool connected) { connectStatusEventListen(connected); });

    checkTimer_ = Clock::current().repeating(checkInterval, [this] {
        if (!isConnected_() && !isClosing_)
            checkWs();
    });

    connectivitySubscription_ = connectivity_->subscribeConnectivity(
        [this](const ConnectivityList &list) { subscribeConnectivity(list); });
}

void WebSocketService::onClose()
{
    MarketDataSender::instance().dispose();
    lifecycleSubscription_.cancel();
    isClosing_ = true;
    // Cancelled, not forgotten: a held retry timer keeps checkWs from
    // scheduling another.
    keepAlive_.cancel();
    if (reconnectTimer_)
        reconnectTimer_->cancel();
    if (checkTimer_)
        checkTimer_->cancel();
    if (socket_) {
        closeChannel();
        forgetChannel();
    }
    connectivitySubscription_.reset();
}

// ---- life cycle and network -------------------------------------------------

void WebSocketService::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::detached: onClose(); break;
    case AppLifecycleState::resumed: onAppResumed(); break;
    case AppLifecycleState::paused: onAppPaused(); break;
    case AppLifecycleState::inactive:
    case AppLifecycleState::hidden: break;
    }
}

void WebSocketService::onAppPaused()
{
    pausedAtMs_ = nowMs();
}

void WebSocketService::onAppResumed()
{
    if (!pausedAtMs_)
        return;
    const qint64 paused = wholeSecondsSince(*pausedAtMs_);
    if (paused <= shortPauseSeconds) {
        if (!isConnected_())
            checkWs();
    } else if (isConnected_()) {
        send(WebSocketActionTypeEnum::keep, QString(), 0);
    } else {
        reconnectAttempts_ = 0;
        checkWs();
    }
    pausedAtMs_.reset();
}

void WebSocketService::initNetworkStatus()
{
    startDetached(readConnectivity(), QStringLiteral("the first network report"));
}

QCoro::Task<> WebSocketService::readConnectivity()
{
    const QPointer<WebSocketService> self(this);
    const std::shared_ptr<ConnectivityMonitor> monitor = connectivity_;
    try {
        const ConnectivityList list = co_await monitor->checkConnectivity();
        if (self)
            updateNetworkStatus(list);
    } catch (...) {
        // The first report is only informative; the change watch follows.
    }
}

void WebSocketService::updateNetworkStatus(const ConnectivityList &list)
{
    connectivityResults_ = list;
    isNetworkAvailable_ = !list.isEmpty() && !list.contains(ConnectivityKind::none);
}

void WebSocketService::subscribeConnectivity(const ConnectivityList &list)
{
    updateNetworkStatus(list);
    const bool hasNetwork = std::any_of(list.begin(), list.end(),
                                        [](ConnectivityKind kind) { return kind != ConnectivityKind::none; });
    if (hasNetwork && !isConnected_() && !isClosing_) {
        reconnectTimer_.reset();
        reconnectAttempts_ = 0;
        scheduleSetUp();
    }
}

// ---- connection ---------------------------------------------------------------

QCoro::Task<> WebSocketService::manualReconnect()
{
    reconnectAttempts_ = 0;
    lastError_.reset();
    isClosing_ = false;
    co_await reConnect();
}

void WebSocketService::scheduleSetUp()
{
    // Runs until it waits for the ticket, then on by itself.
    startDetached(reConnect(), QStringLiteral("the WebSocket set-up"));
}

QCoro::Task<> WebSocketService::reConnect()
{
    if (sessionChanged())
        co_return;
    keepAlive_.stop();
    if (isClosing_)
        co_return;
    ++reconnectAttempts_;
    const quint64 generation = ++setUpGeneration_;
    const QPointer<WebSocketService> self(this);

    const ApiBaseResponseModel<QString> answer = co_await ws::AuthUtil::instance().getTicket();
    if (!self || generation != setUpGeneration_)
        co_return;
    if (isClosing_ || sessionChanged() || answer.data.isEmpty())
        co_return;

    try {
        isConnectTimeout_ = false;
        isWaitingConnect_ = true;
        isConnected_ = false;
        if (socket_) {
            closeChannel();
            forgetChannel();
        }

        QWebSocket *socket = new QWebSocket();
        socket->setMaxAllowedIncomingFrameSize(quint64(maxInboundMessageBytes));
        socket->setMaxAllowedIncomingMessageSize(quint64(maxInboundMessageBytes));
        socket_.reset(socket);
        const QPointer<QWebSocket> guard(socket);
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this](const QByteArray &message) { onBinaryData(message); });
        connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &message) { onData(message); });
        connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket](QAbstractSocket::SocketError) {
            if (socket_.get() == socket)
                onError();
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            if (socket_.get() == socket)
                onDone(socket->closeCode());
        });

        const QUrl url(AppConfig::webSocket() + QStringLiteral("?ticket=") + answer.data, QUrl::TolerantMode);
        const bool opened = co_await qCoro(socket).open(url);
        if (!self)
            co_return;
        if (generation != setUpGeneration_ || !guard || socket_.get() != socket) {
            // A newer set-up replaced this one and closed its socket.
            co_return;
        }
        if (!opened) {
            lastError_ = socket->errorString();
            checkWs();
            connectCount_ = connectCount_() + 1;
            co_return;
        }
        if (socket->state() != QAbstractSocket::ConnectedState) {
            isConnectTimeout_ = true;
            isWaitingConnect_ = false;
            isConnected_ = false;
        }

        keepAlive_.linkOpened();
        isWaitingConnect_ = false;
        isConnected_ = true;
        isConnectTimeout_ = false;
        connectCount_ = 0;
        resetReconnectAttempts();
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("WebSocket: the set-up failed"), &error);
        checkWs();
    } catch (...) {
        checkWs();
    }
    connectCount_ = connectCount_() + 1;
}

void WebSocketService::checkWs()
{
    if (!isSignedIn()) {
        onClose();
        return;
    }
    if (isClosing_ || reconnectTimer_)
        return;
    reconnectTimer_ = Clock::current().singleShot(retryDelay, [this] {
        reconnectTimer_.reset();
        scheduleSetUp();
    });
}

void WebSocketService::connectStatusEventListen(bool connected)
{
    if (connected) {
        resendSub();
        reconnectTimer_.reset();
        resetReconnectAttempts();
    } else {
        keepAlive_.stop();
        checkWs();
    }
}

void WebSocketService::resendSub()
{
    MarketDataSender::instance().resendSub();
}

void WebSocketService::resetReconnectAttempts()
{
    reconnectAttempts_ = 0;
    lastError_.reset();
}

void WebSocketService::disconnectForLogout()
{
    isClosing_ = true;
    isConnected_ = false;
    isWaitingConnect_ = false;
    isConnectTimeout_ = false;
    lastError_.reset();
    keepAlive_.forgetReplies();
    keepAlive_.stop();
    reconnectTimer_.reset();
    closeChannel();
    forgetChannel();
}

void WebSocketService::onError()
{
    isConnected_ = false;
}

void WebSocketService::onDone(QWebSocketProtocol::CloseCode closeCode)
{
    // A message over the limit is never delivered: the socket closes itself
    // with this code and the link is retried like any other that broke.
    if (closeCode == QWebSocketProtocol::CloseCodeTooMuchData)
        Log::w(QStringLiteral("WebSocket: the link closed on a message too big (code 1009); inbound messages "
                              "are limited to %1 bytes")
                   .arg(maxInboundMessageBytes));
    isConnected_ = false;
}

void WebSocketService::closeChannel()
{
    if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->close();
}

void WebSocketService::forgetChannel()
{
    if (socket_)
        socket_->disconnect(this);
    socket_.reset();
}

bool WebSocketService::hasChannel() const
{
    return static_cast<bool>(socket_);
}

QWebSocketProtocol::CloseCode WebSocketService::channelCloseCode() const
{
    return socket_ ? socket_->closeCode() : QWebSocketProtocol::CloseCodeNormal;
}

// ---- keep-alive ---------------------------------------------------------------

bool WebSocketService::debugConsoleUnlocked() const
{
    const auto console = DependencyContainer::instance().tryFind<DebugConsoleState>();
    return console && console->isUnlocked();
}

void WebSocketService::markLinkAlive()
{
    keepAlive_.markAlive();
}

void WebSocketService::sendKeepAlive()
{
    send(WebSocketActionTypeEnum::keep, QString(), 0);
}

void WebSocketService::closeChannelForTesting()
{
    closeChannel();
    isConnected_ = false;
}

void WebSocketService::forgetReconnectTimer()
{
    reconnectTimer_.reset();
}

// ---- receiving ------------------------------------------------------------------

void WebSocketService::onData(const QString &text)
{
    if (sessionChanged())
        return;
    dispatch_.dispatch(text);
}

void WebSocketService::onBinaryData(const QByteArray &utf8)
{
    if (sessionChanged())
        return;
    dispatch_.dispatchUtf8(utf8);
}

void WebSocketService::setFrameHandler(int action, FrameHandler handler)
{
    dispatch_.set(action, std::move(handler));
}

// ---- sending --------------------------------------------------------------------

bool WebSocketService::sendFrame(WebSocketActionTypeEnum action, int msgType, const SendOptions &options,
                                 const FrameBuilder &build)
{
    if (!isConnected_() || !socket_)
        return false;
    WsFrameHeader header;
    header.action = value(action);
    header.msgType = msgType;
    header.fromUserId = signedInUserId();
    header.targetUserId = options.targetUserId;
    header.timestamp = QString::number(nowMs());
    header.msgId = options.msgId.value_or(header.timestamp);
    return sendModel(build(std::move(header)));
}

bool WebSocketService::sendModel(const JsonObject &frame)
{
    if (!isConnected_() || !socket_)
        return false;
    const QByteArray bytes = Json::compact(frame);
    if (bytes.isEmpty())
        return false;
    return socket_->sendBinaryMessage(bytes) == bytes.size();
}

std::optional<QString> WebSocketService::signedInUserId() const
{
    const QString id = environment()->userId();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

bool WebSocketService::isSignedIn() const
{
    return environment()->isSignedIn();
}

bool WebSocketService::sessionChanged() const
{
    return sessionStamp_ != environment()->sessionStamp();
}

} // namespace tavrin
