/*
 * Gives connection tests a complete local setup: a back end and a socket peer on loopback, a
 * signed-in user, and fakes that the test controls. SetUp starts the servers, redirects the
 * endpoints to them, fills the dependency container and signs in, but leaves the connection
 * service unmade. A test therefore adjusts the fakes first and then calls start(). From there it
 * waits on real traffic through waitFor and reads the results from the peer, the recorded sends or
 * the captured warnings. TearDown puts back the process-wide hooks that SetUp replaced.
 */
#pragma once

#include "app/config/app_config.h"
#include "support/test_support.h"
#include "app/data/chat_store/chat_database.h"
#include "app/data/chat_store/chat_sync_service.h"
#include "app/dataSdk/ws/connectivity_monitor.h"
#include "app/dataSdk/ws/debug_console_state.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/dataSdk/ws/utils/auth_util.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/services/account/account_state_reader.h"
#include "app/utils/log/log.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/dataSdk/ws/wsHandle/ws_handle_fixture.h"

#include "backend/endpoints/realtime/ws_ticket_book.h"
#include "backend/server/backend_server.h"
#include "backend/websocket/web_socket_peer.h"
#include "app/dataSdk/utils/local_backend_endpoints.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <QCoroNetworkReply>

#include <functional>
#include <map>
#include <vector>

namespace tavrin::test {

// A connectivity monitor the test reports through.
class FakeConnectivity final : public ConnectivityMonitor {
public:
    QCoro::Task<ConnectivityList> checkConnectivity() override { co_return initial; }
    // There is one listener slot, so a later subscription takes the place of an earlier one. The
    // returned subscription holds a plain pointer to this object, which must outlive it.
    Subscription subscribeConnectivity(std::function<void(const ConnectivityList &)> listener) override
    {
        listener_ = std::move(listener);
        return Subscription([this] { listener_ = {}; });
    }
    void report(const ConnectivityList &list)
    {
        // A report with nobody subscribed is dropped; it does not change what checkConnectivity()
        // answers.
        if (listener_)
            listener_(list);
    }
    ConnectivityList initial{ConnectivityKind::wifi};

private:
    std::function<void(const ConnectivityList &)> listener_;
};

class FakeDebugConsole final : public DebugConsoleState {
public:
    bool isUnlocked() const override { return unlocked; }
    bool unlocked = false;
};

// The warning lines written while it lives.
class WarningCapture {
public:
    // The list is static and outlives each capture, so it is emptied here to keep one test's
    // warnings out of the next.
    WarningCapture() { previous_ = Log::setSink(&WarningCapture::sink); lines().clear(); }
    ~WarningCapture() { Log::setSink(previous_); }
    static std::vector<QString> &lines()
    {
        static std::vector<QString> list;
        return list;
    }

private:
    // The sink is a static function without an object, which is why the lines live in a static
    // list. Lines of other levels are dropped, and nothing is passed on to the previous sink.
    static void sink(Log::Level level, const QString &line)
    {
        if (level == Log::Level::Warning)
            lines().push_back(line);
    }
    Log::Sink previous_ = nullptr;
};

// The connection's world: the local back end (ticket endpoint) and its
// WebSocket peer on loopback, a signed-in demo user with a real token, the
// services the connection looks up, a fake connectivity monitor, the
// market-data sender's send function recorded, and virtual time for every
// timer of the connection. Socket traffic is real and awaited with waitFor.
class WsServiceFixture : public WsHandleFixture {
protected:
    void SetUp() override
    {
        WsHandleFixture::SetUp();
        DirectDesktopHttpOverrides::install();
        // A result of 0 counts as failure, and ASSERT then leaves SetUp at once. Both servers must
        // be listening before the next step, which hands over the peer's address.
        ASSERT_NE(backend.listenOnLoopback(), 0);
        ASSERT_NE(peer.listenOnLoopback(), 0);
        useLocalBackendEndpoints(backend, peer.url().toString());
        ws::AuthUtil::instance().updateBaseUrl();
        // The lookup captures a plain pointer and does not keep the user store alive, so TearDown
        // clears it.
        AccountStateReader::setRegisteredLookup([users = users.get()] { return users; });

        DependencyContainer &container = DependencyContainer::instance();
        container.put<ChatDatabase>(std::make_shared<ChatDatabase>(dir.filePath(QStringLiteral("chat.db"))));
        container.put<NotificationCountService>(std::make_shared<NotificationCountService>());
        container.put<ChatSyncService>(std::make_shared<ChatSyncService>());
        // The container shares the very objects the fixture holds, so a change made through
        // connectivity or console reaches whoever looks them up.
        container.put<ConnectivityMonitor>(connectivity);
        container.put<DebugConsoleState>(console);

        // Only the message kind is kept, and each send reports success. The function captures the
        // fixture, so TearDown must put the previous one back before the fixture goes away.
        previousSend = MarketDataSender::instance().setSendFunction(
            [this](const QStringList &, MarketDataMessageTypeEnum kind) {
                resent.push_back(kind);
                return true;
            });
        // Comes last because it posts to the back end, which has to be listening by now.
        signInWithRealToken();
    }

    void TearDown() override
    {
        MarketDataSender::instance().setSendFunction(previousSend);
        MarketDataSender::instance().dispose();
        // Releases the fixture's own reference; start() gave the container another one.
        service.reset();
        WsHandleFixture::TearDown();
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }

    void signInWithRealToken()
    {
        QNetworkAccessManager manager;
        // The request goes to loopback and must not be sent through a proxy configured on the
        // machine.
        manager.setProxy(QNetworkProxy::NoProxy);
        QUrl url = backend.origin();
        url.setPath(QStringLiteral("/tavrin-auth/oauth2/token"));
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        request.setRawHeader("Authorization", "Basic " + backend.settings().basicAuthToken().toLatin1());
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
        form.addQueryItem(QStringLiteral("username"), backend.settings().demoUser.username);
        form.addQueryItem(QStringLiteral("password"), backend.settings().demoUser.password);
        QNetworkReply *reply = manager.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
        // Runs the event loop until the reply is finished, so the coroutine API can be used from
        // this ordinary function.
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const JsonValue body = Json::parse(QByteArrayView(reply->readAll()));
        reply->deleteLater();
        // The token fields sit inside the "data" object of the answer, not at its top level.
        const JsonObject data = body.asObject().value(u"data").toObject();
        users->setToken(data.value(u"access_token").toString(), data.value(u"token_type").toString(),
                        data.value(u"refresh_token").toString(), 7200);
        users->updateOne(UserStoreKey::id, QStringLiteral("u-1"));
        appState->signedIn = true;
    }

    // Makes the service, registers it and starts it (onInit).
    void start()
    {
        // Not part of SetUp, so that a test can first set the initial connectivity or unlock the
        // console.
        service = std::make_shared<WebSocketService>();
        DependencyContainer::instance().put<WebSocketService>(service);
    }

    // Lets real socket traffic run until the condition holds (virtual time
    // stands still meanwhile).
    static bool waitFor(const std::function<bool()> &condition, int realMs = 15000)
    {
        return waitUntil(condition, realMs);
    }

    bool connectedAfterAdmissions(int admissions)
    {
        // Both conditions are needed. After a reconnect, connectedAfterAdmissions(2) is not
        // satisfied by the first connection still showing as connected, since the count is then 1.
        // The count must match exactly, so one admission too many also ends in a timeout and
        // false.
        return waitFor([&] { return peer.admittedCount() == admissions && service->isConnected().value(); });
    }

    // The frames the peer received, as text.
    std::vector<QString> receivedTexts() const
    {
        // Built afresh on each call; a list taken earlier does not grow with later frames.
        std::vector<QString> texts;
        for (const WebSocketPeer::Received &frame : peer.received())
            texts.push_back(QString::fromUtf8(frame.bytes));
        return texts;
    }

    BackendServer backend;
    // The peer gets the shared ticket book instead of one of its own.
    WebSocketPeer peer{WsTicketBook::shared()};
    std::shared_ptr<FakeConnectivity> connectivity = std::make_shared<FakeConnectivity>();
    std::shared_ptr<FakeDebugConsole> console = std::make_shared<FakeDebugConsole>();
    MarketDataSender::SendFunction previousSend;
    // Kinds of the messages passed to the market-data sender's send function, in call order.
    std::vector<MarketDataMessageTypeEnum> resent;
    std::shared_ptr<WebSocketService> service;
};

} // namespace tavrin::test
