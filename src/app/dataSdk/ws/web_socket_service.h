#pragma once

#include "app/dataSdk/enums/web_socket_action_type_enum.h"
#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/dataSdk/ws/chat/ws_chat_outbound_frame.h"
#include "app/dataSdk/ws/connectivity_monitor.h"
#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/ws_keep_alive_monitor.h"
#include "app/utils/clock/timer.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QWebSocketProtocol>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QWebSocket;

namespace tavrin {

class ChatDatabase;
class ChatSyncService;
class NotificationCountService;
class UserInfoService;

// The single realtime WebSocket of the signed-in account. It fetches a
// one-time ticket, opens the socket with it, sends a keep-alive every 10 s
// and declares the link dead after more than 60 s without a reply, retries
// on a fixed 10 s delay (a 5 s check notices a link that is down), reacts
// to the application being paused and resumed and to the network coming
// back, sends frames for the rest of the system and hands every inbound
// frame to the handler of its action.
//
// The service serves only the account session whose stamp it took when it
// was made: after the stamp changes, inbound frames are dropped and set-ups
// stop at once. Everything runs on the UI thread.
class WebSocketService : public QObject, public Lifecycle, public AppLifecycleObserver {
    Q_OBJECT

public:
    using FrameHandler = WsDispatchTable::FrameHandler;

    // The optional fields of an outbound frame; by default msgId is the
    // frame's timestamp and targetUserId null.
    struct SendOptions {
        std::optional<QString> msgId = {};
        std::optional<QString> targetUserId = {};
    };

    // Looks up ChatDatabase, NotificationCountService, ChatSyncService and
    // UserInfoService in the process container (StateError when one is not
    // registered) and takes the current session stamp.
    WebSocketService();
    ~WebSocketService() override;

    // The registered service, or null.
    static std::shared_ptr<WebSocketService> maybeTo();

    // Builds the frame (fromUserId the signed-in user, timestamp now) and
    // writes it as one binary message of compact UTF-8 JSON. True when the
    // bytes were handed to the socket; false while disconnected or when the
    // content cannot be written. Never throws; nothing is queued.
    template <typename T>
    bool send(WebSocketActionTypeEnum action, const T &content, int msgType, const SendOptions &options = {})
    {
        try {
            WsBaseModel<T> frame;
            frame.content = content;
            return sendFrame(action, msgType, options, [&frame](WsFrameHeader header) {
                frame.action = header.action;
                frame.msgType = header.msgType;
                frame.fromUserId = std::move(header.fromUserId);
                frame.targetUserId = std::move(header.targetUserId);
                frame.timestamp = std::move(header.timestamp);
                frame.msgId = std::move(header.msgId);
                return frame.toJson();
            });
        } catch (...) {
            return false;
        }
    }

    // Resets the attempts, clears the last failure and the closed state and
    // runs one set-up at once; completes when it ends.
    QCoro::Task<> manualReconnect();

    void didChangeAppLifecycleState(AppLifecycleState state) override;

    // Chat frames (implemented with the chat protocol). Each answers
    // whether send wrote the frame.
    bool sendPrivateMsg(const QString &clientMsgId, const QString &targetUserId, const QString &content,
                        const QString &localType, const WsChatOutboundFrame::PrivateOptions &options = {});
    bool sendGroupMsg(const QString &groupId, const QString &clientMsgId, const QString &content,
                      const QString &localType, const WsChatOutboundFrame::GroupOptions &options = {});
    bool sendMsgAllRead(const QString &peerUserId, bool isSupport, const QString &messageId, const QString &roomId,
                        const QString &sessionId);

    // The signed-in user's id as text, or none (the frames' fromUserId).
    std::optional<QString> signedInUserId() const;

    // Observable state, read by the debug console and the top navigation.
    const Observable<bool> &isConnected() const noexcept { return isConnected_; }
    const Observable<bool> &isWaitingConnect() const noexcept { return isWaitingConnect_; }
    const Observable<bool> &isConnectTimeout() const noexcept { return isConnectTimeout_; }
    const Observable<qint64> &connectCount() const noexcept { return connectCount_; }
    const Observable<qint64> &keepSendCount() const noexcept { return keepAlive_.sendCount(); }
    const Observable<qint64> &keepReceiveCount() const noexcept { return keepAlive_.receiveCount(); }
    const Observable<std::optional<QDateTime>> &lastKeepReceiveTime() const noexcept
    {
        return keepAlive_.lastReceiveTime();
    }
    const Observable<ConnectivityList> &connectivityResults() const noexcept { return connectivityResults_; }
    const Observable<bool> &isNetworkAvailable() const noexcept { return isNetworkAvailable_; }

    // More of the state, for the debug console.
    bool hasChannel() const;
    // The close code of the socket (meaningful once it closed).
    QWebSocketProtocol::CloseCode channelCloseCode() const;
    // The I/O failure of the last failed set-up, or empty.
    QString lastError() const { return lastError_.value_or(QString()); }
    qint64 reconnectAttempts() const noexcept { return reconnectAttempts_; }
    bool isClosing() const noexcept { return isClosing_; }
    bool hasReconnectTimer() const noexcept { return reconnectTimer_.has_value(); }
    bool hasKeepTimer() const noexcept { return keepAlive_.isRunning(); }
    // The last keep time in epoch milliseconds, or none.
    std::optional<qint64> lastKeepMs() const noexcept { return keepAlive_.lastKeepMs(); }

    // The debug console's test buttons.
    void markLinkAlive();
    void sendKeepAlive();
    void closeChannelForTesting();
    void forgetReconnectTimer();

    // Replaces the handler of one action code (tests and tools).
    void setFrameHandler(int action, FrameHandler handler);

    // The largest inbound message, and frame, the socket takes. A quote or
    // depth frame is a few kilobytes and chat frames carry no files (those
    // go over HTTP), so 4 MiB leaves a wide margin; without it the socket
    // would buffer up to 2 GiB of whatever a server sends. The frame limit
    // refuses a frame by the length its header declares, before its payload
    // is read; the message limit adds up the frames of one message.
    static constexpr qint64 maxInboundMessageBytes = 4 * 1024 * 1024;

protected:
    void onInit() override;
    void onClose() override;

private:
    using FrameBuilder = std::function<JsonObject(WsFrameHeader header)>;

    bool sendFrame(WebSocketActionTypeEnum action, int msgType, const SendOptions &options,
                   const FrameBuilder &build);
    bool sendModel(const JsonObject &frame);

    QCoro::Task<> reConnect();
    void checkWs();
    void resetReconnectAttempts();
    void disconnectForLogout();
    void onAppPaused();
    void onAppResumed();
    void onData(const QString &text);
    void onBinaryData(const QByteArray &utf8);
    void onError();
    void onDone(QWebSocketProtocol::CloseCode closeCode);
    void connectStatusEventListen(bool connected);
    void resendSub();
    void initNetworkStatus();
    QCoro::Task<> readConnectivity();
    void updateNetworkStatus(const ConnectivityList &list);
    void subscribeConnectivity(const ConnectivityList &list);

    bool isSignedIn() const;
    bool sessionChanged() const;
    void scheduleSetUp();
    void closeChannel();
    void forgetChannel();
    bool debugConsoleUnlocked() const;

    std::shared_ptr<ChatDatabase> chatDatabase_;
    std::shared_ptr<NotificationCountService> notificationCount_;
    std::shared_ptr<ChatSyncService> chatSync_;
    std::shared_ptr<UserInfoService> userInfo_;

    QString sessionStamp_;
    std::optional<QString> lastError_;
    std::optional<Timer> reconnectTimer_;
    std::optional<Timer> checkTimer_;
    qint64 reconnectAttempts_ = 0;
    bool isClosing_ = false;
    std::optional<qint64> pausedAtMs_;
    // The open socket is also the channel: one object carries both the
    // message stream and the sink.
    std::unique_ptr<QWebSocket, void (*)(QWebSocket *)> socket_;
    std::shared_ptr<ConnectivityMonitor> connectivity_;
    std::optional<Subscription> connectivitySubscription_;
    Subscription connectedReaction_;
    WsKeepAliveMonitor keepAlive_;
    WsDispatchTable dispatch_;
    Observable<bool> isConnected_{false};
    Observable<bool> isWaitingConnect_{true};
    Observable<bool> isConnectTimeout_{false};
    Observable<qint64> connectCount_{0};
    Observable<ConnectivityList> connectivityResults_{ConnectivityList{ConnectivityKind::none}};
    Observable<bool> isNetworkAvailable_{false};
    // Moves on with every set-up; a set-up overtaken by a newer one stops
    // at its next step, so that two sockets are never open together.
    quint64 setUpGeneration_ = 0;
    Subscription lifecycleSubscription_;
};

} // namespace tavrin
