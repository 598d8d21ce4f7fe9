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
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"
#include "app/utils/model/json_text_form.h"

#include <QPointer>
#include <QUrl>
#include <QWebSocket>

#include <QCoroWebSocket>

#include <chrono>
#include <cmath>
#include <limits>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr auto keepAliveInterval = 10s;
constexpr qint64 deadLinkSeconds = 60;
constexpr auto retryDelay = 10s;
constexpr auto checkInterval = 5s;
constexpr qint64 shortPauseSeconds = 30;
constexpr qint64 monitorLimit = 5000;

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

// An integer text as the server may write it: blanks around, an optional
// sign, decimal digits or "0x" and hexadecimal digits.
std::optional<qint64> integerText(const QString &raw)
{
    QString text = raw.trimmed();
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(base == 16 && hex))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> actionByName(const QString &raw)
{
    QString name = raw.trimmed().toUpper();
    name.replace(u'-', u'_');
    name.replace(u' ', u'_');
    static const std::map<QString, qint64> names{
        {QStringLiteral("CONNECTED"), 0},    {QStringLiteral("CONNECT"), 0}, {QStringLiteral("KEEP"), 1},
        {QStringLiteral("PING"), 1},         {QStringLiteral("CONNECT_FAIL"), 2},
        {QStringLiteral("MARKET_DATA"), 3},  {QStringLiteral("MARKET"), 3}, {QStringLiteral("ORDER"), 4},
        {QStringLiteral("ACCOUNT"), 5},      {QStringLiteral("SOCIAL"), 6}, {QStringLiteral("SYSTEM"), 7},
        {QStringLiteral("APP_SYSTEM"), 8},   {QStringLiteral("AGENT"), 9},
    };
    const auto found = names.find(name);
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

std::shared_ptr<HttpEnvironment> environment()
{
    static const std::shared_ptr<HttpEnvironment> shared = HttpEnvironment::forProcess();
    return shared;
}

} // namespace

WebSocketService::WebSocketService() : socket_(nullptr, &deleteSocketLater)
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
    AppLifecycle::removeObserver(this);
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
    AppLifecycle::addObserver(this);
    observingLifecycle_ = true;
    isClosing_ = false;
    reconnectAttempts_ = 0;

    connectivity_ = DependencyContainer::instance().tryFind<ConnectivityMonitor>();
    if (!connectivity_)
        connectivity_ = std::make_shared<QtConnectivityMonitor>();
    initNetworkStatus();

    scheduleSetUp();

    connectedReaction_ = isConnected.subscribe([this](bool connected) { connectStatusEventListen(connected); });

    checkTimer_ = Clock::current().repeating(checkInterval, [this] {
        if (!isConnected() && !isClosing_)
            checkWs();
    });

    connectivitySubscription_ = connectivity_->onConnectivityChanged(
        [this](const ConnectivityList &list) { onConnectivityChanged(list); });
}

void WebSocketService::onClose()
{
    MarketDataSender::instance().dispose();
    AppLifecycle::removeObserver(this);
    observingLifecycle_ = false;
    isClosing_ = true;
    // Cancelled, not forgotten: a held retry timer keeps checkWs from
    // scheduling another.
    if (keepTimer_)
        keepTimer_->cancel();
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
        if (!isConnected())
            checkWs();
    } else if (isConnected()) {
        send(WebSocketActionTypeEnum::keep, QString(), 0);
    } else {
        reconnectAttempts_ = 0;
        checkWs();
    }
    pausedAtMs_.reset();
}

void WebSocketService::initNetworkStatus()
{
    readConnectivity();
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
    connectivityResults = list;
    isNetworkAvailable = !list.isEmpty() && !list.contains(ConnectivityKind::none);
}

void WebSocketService::onConnectivityChanged(const ConnectivityList &list)
{
    updateNetworkStatus(list);
    const bool hasNetwork = std::any_of(list.begin(), list.end(),
                                        [](ConnectivityKind kind) { return kind != ConnectivityKind::none; });
    if (hasNetwork && !isConnected() && !isClosing_) {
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
    // Runs until it waits for the ticket; the task finishes on its own.
    reConnect();
}

QCoro::Task<> WebSocketService::reConnect()
{
    if (sessionChanged())
        co_return;
    keepTimer_.reset();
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
        isConnectTimeout = false;
        isWaitingConnect = true;
        isConnected = false;
        if (socket_) {
            closeChannel();
            forgetChannel();
        }

        QWebSocket *socket = new QWebSocket();
        socket_.reset(socket);
        const QPointer<QWebSocket> guard(socket);
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &message) {
            onData(QString::fromUtf8(message));
        });
        connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &message) { onData(message); });
        connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket](QAbstractSocket::SocketError) {
            if (socket_.get() == socket)
                onError();
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            if (socket_.get() == socket)
                onDone();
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
            connectCount = connectCount() + 1;
            co_return;
        }
        if (socket->state() != QAbstractSocket::ConnectedState) {
            isConnectTimeout = true;
            isWaitingConnect = false;
            isConnected = false;
        }

        lastKeepTimeMs_ = nowMs();
        keepSendCount = 0;
        keepReceiveCount = 0;
        lastKeepReceiveTime = std::nullopt;
        startKeepLive();
        isWaitingConnect = false;
        isConnected = true;
        isConnectTimeout = false;
        connectCount = 0;
        resetReconnectAttempts();
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("WebSocket: the set-up failed"), &error);
        checkWs();
    } catch (...) {
        checkWs();
    }
    connectCount = connectCount() + 1;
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
        keepTimer_.reset();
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
    isConnected = false;
    isWaitingConnect = false;
    isConnectTimeout = false;
    lastError_.reset();
    lastKeepTimeMs_.reset();
    keepTimer_.reset();
    reconnectTimer_.reset();
    closeChannel();
    forgetChannel();
}

void WebSocketService::onError()
{
    isConnected = false;
}

void WebSocketService::onDone()
{
    isConnected = false;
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

void WebSocketService::startKeepLive()
{
    if (keepTimer_)
        return;
    keepTimer_ = Clock::current().repeating(keepAliveInterval, [this] { keepAliveTick(); });
}

void WebSocketService::keepAliveTick()
{
    if (!isSignedIn()) {
        disconnectForLogout();
        return;
    }
    if (lastKeepTimeMs_ && wholeSecondsSince(*lastKeepTimeMs_) > deadLinkSeconds) {
        closeChannel();
        isConnected = false;
        return;
    }
    if (debugConsoleUnlocked())
        countMonitor(keepSendCount);
    send(WebSocketActionTypeEnum::keep, QString(), 0);
}

void WebSocketService::handleKeep(const JsonObject &)
{
    lastKeepTimeMs_ = nowMs();
    if (debugConsoleUnlocked()) {
        countMonitor(keepReceiveCount);
        lastKeepReceiveTime = std::optional<QDateTime>(Clock::current().now().toLocalTime());
    }
}

void WebSocketService::countMonitor(Observable<qint64> &counter)
{
    counter = counter() >= monitorLimit ? 0 : counter() + 1;
}

bool WebSocketService::debugConsoleUnlocked() const
{
    const auto console = DependencyContainer::instance().tryFind<DebugConsoleState>();
    return console && console->isUnlocked();
}

void WebSocketService::markLinkAlive()
{
    lastKeepTimeMs_ = nowMs();
}

void WebSocketService::sendKeepAlive()
{
    send(WebSocketActionTypeEnum::keep, QString(), 0);
}

void WebSocketService::closeChannelForTesting()
{
    closeChannel();
    isConnected = false;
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
    dispatchFrame(text, wsMap());
}

void WebSocketService::dispatchFrame(const QString &text, const std::map<qint64, FrameHandler> &table)
{
    try {
        const JsonValue decoded = Json::parse(QStringView(text));
        if (!decoded.isObject())
            return;
        const JsonObject &frame = decoded.asObject();
        const JsonValue *raw = frame.find(u"action");
        if (!raw || raw->isNull())
            return;
        const std::optional<qint64> code = parseActionValue(*raw);
        if (!code) {
            Log::w(QStringLiteral("[WS Raw] unsupported action=%1 payload=%2").arg(jsonTextForm(*raw), text));
            return;
        }
        const auto handler = table.find(*code);
        if (handler == table.end() || !handler->second) {
            Log::w(QStringLiteral("[WS Raw] unknown action=%1 payload=%2").arg(*code).arg(text));
            return;
        }
        handler->second(frame);
    } catch (...) {
        // An unreadable frame, or one its handler rejected, is dropped.
    }
}

const std::map<qint64, WebSocketService::FrameHandler> &WebSocketService::wsMap()
{
    if (!wsMap_) {
        wsMap_ = std::map<qint64, FrameHandler>{
            {1, [this](const JsonObject &frame) { handleKeep(frame); }},
            {3, &marketDataHandle},
            {4, &orderHandle},
            {5, &accountHandle},
            {6, &socialHandle},
            {8, &appSystemHandle},
            {9, &agentHandle},
        };
    }
    return *wsMap_;
}

void WebSocketService::setFrameHandler(int action, FrameHandler handler)
{
    wsMap();
    (*wsMap_)[action] = std::move(handler);
}

std::optional<qint64> WebSocketService::parseActionValue(const JsonValue &value)
{
    if (value.isInteger()) {
        if (const std::optional<qint64> integer = value.asNumber().toInt64())
            return integer;
    }
    if (value.isNumber()) {
        const double number = std::trunc(value.asNumber().toDouble());
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (value.isString()) {
        if (const std::optional<qint64> integer = integerText(value.asString()))
            return integer;
        return actionByName(value.asString());
    }
    return std::nullopt;
}

// ---- sending --------------------------------------------------------------------

bool WebSocketService::sendFrame(WebSocketActionTypeEnum action, int msgType, const SendOptions &options,
                                 const FrameBuilder &build)
{
    if (!isConnected() || !socket_)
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
    if (!isConnected() || !socket_)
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
