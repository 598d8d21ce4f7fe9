#include "ws_service_fixture.h"

#include "app/services/account/account_session.h"
#include "app/utils/errors/exceptions.h"

#include <QHostAddress>
#include <QPointer>
#include <QWebSocket>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

class WebSocketServiceTest : public WsServiceFixture {
protected:
    // Starts the service and waits for its first connection.
    void connect()
    {
        start();
        ASSERT_TRUE(connectedAfterAdmissions(1));
    }

    // The frames handed to one action's handler.
    std::vector<JsonObject> &recordAction(int action)
    {
        service->setFrameHandler(action, [this, action](const JsonObject &frame) { handled[action].push_back(frame); });
        return handled[action];
    }

    std::map<int, std::vector<JsonObject>> handled;
};

TEST_F(WebSocketServiceTest, ConstructionRequiresTheAccountServices)
{
    DependencyContainer &container = DependencyContainer::instance();
    const auto expectRequired = [&container](auto instance) {
        using T = typename decltype(instance)::element_type;
        container.remove<T>({}, true);
        EXPECT_THROW(WebSocketService(), StateError) << typeid(T).name();
        container.put<T>(instance);
    };
    expectRequired(container.find<ChatDatabase>());
    expectRequired(container.find<NotificationCountService>());
    expectRequired(container.find<ChatSyncService>());
    expectRequired(container.find<UserInfoService>());
    EXPECT_NO_THROW(WebSocketService());
}

TEST_F(WebSocketServiceTest, ConnectsWithTicketAndResendsSubscriptionsAfterEachConnection)
{
    connect();
    EXPECT_EQ(peer.refusedCount(), 0);
    EXPECT_TRUE(service->hasChannel());
    EXPECT_FALSE(service->isWaitingConnect().value());
    EXPECT_FALSE(service->hasReconnectTimer()) << "the retry scheduled by the first false is cancelled";
    EXPECT_EQ(service->connectCount().value(), 1);
    EXPECT_EQ(service->reconnectAttempts(), 0);
    const std::vector<MarketDataMessageTypeEnum> bothKinds{MarketDataMessageTypeEnum::subQuoteData,
                                                           MarketDataMessageTypeEnum::subDepthData};
    EXPECT_EQ(resent, bothKinds);

    // The link drops: the retry comes exactly 10 s later, then both lists again.
    peer.closeClient();
    ASSERT_TRUE(waitFor([&] { return !service->isConnected().value(); }));
    EXPECT_TRUE(service->hasReconnectTimer());
    clock.advanceBy(9999ms);
    EXPECT_TRUE(service->hasReconnectTimer());
    EXPECT_EQ(service->reconnectAttempts(), 0) << "no set-up before 10 s";
    clock.advanceBy(1ms);
    ASSERT_TRUE(connectedAfterAdmissions(2));
    EXPECT_EQ(resent.size(), 4u);
}

TEST_F(WebSocketServiceTest, TheRealSenderPutsBothSubscriptionListsOnTheNewLink)
{
    MarketDataSender::instance().setSendFunction(previousSend);
    connect();
    ASSERT_TRUE(waitFor([&] { return peer.received().size() == 2; }));
    const QString now = QString::number(clock.nowMs());
    const std::vector<QString> expected{
        QStringLiteral(R"({"action":3,"fromUserId":"u-1","targetUserId":null,"timestamp":"%1","msgType":1,"msgId":"%1","content":{"tickerList":[]}})").arg(now),
        QStringLiteral(R"({"action":3,"fromUserId":"u-1","targetUserId":null,"timestamp":"%1","msgType":3,"msgId":"%1","content":{"tickerList":[]}})").arg(now),
    };
    EXPECT_EQ(receivedTexts(), expected);
}

TEST_F(WebSocketServiceTest, FailedOpenRecordsTheErrorAndRetriesAfterTenSeconds)
{
    // A port nobody listens on: the connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    QUrl refusing(QStringLiteral("ws://127.0.0.1/tavrin-bff-socket/ws"));
    refusing.setPort(probe.serverPort());
    probe.close();
    AppConfig::Endpoints endpoints{AppConfig::api(),           AppConfig::authApi(),
                                   AppConfig::basicAuthToken(), refusing.toString(),
                                   AppConfig::webSocketAuthApi(), AppConfig::appHelpOrigin()};
    AppConfig::setEndpoints(endpoints);
    start();
    ASSERT_TRUE(waitFor([&] { return !service->lastError().isEmpty(); }));
    EXPECT_FALSE(service->isConnected().value());
    EXPECT_EQ(service->connectCount().value(), 1);
    EXPECT_EQ(service->reconnectAttempts(), 1);
    EXPECT_TRUE(service->hasReconnectTimer());
    clock.advanceBy(10s);
    ASSERT_TRUE(waitFor([&] { return service->connectCount().value() == 2; }));
    EXPECT_EQ(service->reconnectAttempts(), 2) << "counted, never limited";
}

TEST_F(WebSocketServiceTest, SendsCompactUtf8JsonInOneBinaryMessage)
{
    connect();
    const QString now = QString::number(clock.nowMs());
    JsonObject content{{QStringLiteral("text"), QStringLiteral("价格/ü")}, {QStringLiteral("a"), 1}};
    EXPECT_TRUE(service->send(WebSocketActionTypeEnum::keep, QString(), 0));
    EXPECT_TRUE(service->send(WebSocketActionTypeEnum::social, content, 11,
                              {.msgId = QStringLiteral("m-9"), .targetUserId = QStringLiteral("u-2")}));
    EXPECT_TRUE(service->send(WebSocketActionTypeEnum::marketData, SubMarketData{{QStringLiteral("AAPL")}}, 1));
    ASSERT_TRUE(waitFor([&] { return peer.received().size() == 3; }));

    const std::vector<QString> expected{
        QStringLiteral(R"({"action":1,"fromUserId":"u-1","targetUserId":null,"timestamp":"%1","msgType":0,"msgId":"%1","content":""})").arg(now),
        QStringLiteral(R"({"action":6,"fromUserId":"u-1","targetUserId":"u-2","timestamp":"%1","msgType":11,"msgId":"m-9","content":{"text":"价格/ü","a":1}})").arg(now),
        QStringLiteral(R"({"action":3,"fromUserId":"u-1","targetUserId":null,"timestamp":"%1","msgType":1,"msgId":"%1","content":{"tickerList":["AAPL"]}})").arg(now),
    };
    EXPECT_EQ(receivedTexts(), expected);
    for (const WebSocketPeer::Received &frame : peer.received())
        EXPECT_TRUE(frame.binary);

    // Disconnected: refused, nothing written (the close reaches the peer
    // after anything written before it).
    service->closeChannelForTesting();
    EXPECT_FALSE(service->send(WebSocketActionTypeEnum::keep, QString(), 0));
    ASSERT_TRUE(waitFor([&] { return !peer.hasClient(); }));
    EXPECT_EQ(peer.received().size(), 3u);
}

TEST_F(WebSocketServiceTest, KeepAliveEveryTenSecondsAndLinkDeadAfterSixtyWithoutReply)
{
    peer.setAnswerKeepAlive(false);
    console->unlocked = true;
    connect();
    for (int tick = 1; tick <= 6; ++tick) {
        clock.advanceBy(10s);
        ASSERT_TRUE(waitFor([&] { return peer.received().size() == static_cast<qsizetype>(tick); }))
            << "tick " << tick;
    }
    EXPECT_TRUE(service->isConnected().value()) << "60 whole seconds are not more than 60";
    EXPECT_EQ(service->keepSendCount().value(), 6);

    clock.advanceBy(10s); // 70 s without a reply: dead, and no keep-alive in this tick
    EXPECT_FALSE(service->isConnected().value());
    ASSERT_TRUE(waitFor([&] { return !peer.hasClient(); })) << "the close follows what was written before";
    EXPECT_EQ(peer.received().size(), 6u);
    EXPECT_TRUE(service->hasReconnectTimer());
    EXPECT_FALSE(service->hasKeepTimer());
    clock.advanceBy(10s);
    EXPECT_TRUE(connectedAfterAdmissions(2));
}

TEST_F(WebSocketServiceTest, KeepAliveRepliesKeepTheLinkAndFeedTheMonitor)
{
    console->unlocked = true;
    connect();
    for (int tick = 1; tick <= 9; ++tick) {
        clock.advanceBy(10s);
        ASSERT_TRUE(waitFor([&] { return service->keepReceiveCount().value() == tick; })) << "tick " << tick;
    }
    EXPECT_TRUE(service->isConnected().value());
    EXPECT_EQ(service->keepSendCount().value(), 9);
    EXPECT_TRUE(service->lastKeepReceiveTime().value().has_value());

    // Locked console: replies still count as alive, the monitor stands still.
    // The peer answers a keep-alive as it receives it, so a frame it sends
    // afterwards arrives after the answer.
    std::vector<JsonObject> &market = recordAction(3);
    console->unlocked = false;
    clock.advanceBy(10s);
    ASSERT_TRUE(waitFor([&] { return peer.received().size() == 10; }));
    peer.sendText(QStringLiteral(R"({"action":3,"msgType":0,"content":{}})"));
    ASSERT_TRUE(waitFor([&] { return market.size() == 1; }));
    EXPECT_EQ(service->keepSendCount().value(), 9);
    EXPECT_EQ(service->keepReceiveCount().value(), 9);
    // Alive: 60 s later the link still stands.
    for (int tick = 1; tick <= 6; ++tick)
        clock.advanceBy(10s);
    EXPECT_TRUE(service->isConnected().value());
}

TEST_F(WebSocketServiceTest, DispatchesBinaryAndTextFramesAlikeAndDropsWhatItCannotRoute)
{
    connect();
    std::vector<JsonObject> &market = recordAction(3);
    std::vector<JsonObject> &order = recordAction(4);
    WarningCapture warnings;
    const QByteArray quote = R"({"action":3,"msgType":0,"content":{"ticker":"AAPL"}})";
    peer.sendBinary(quote);
    peer.sendText(QString::fromUtf8(quote));
    peer.sendText(QStringLiteral(R"({"action":" order ","msgType":1,"content":{}})"));
    ASSERT_TRUE(waitFor([&] { return market.size() == 2 && order.size() == 1; }));
    EXPECT_EQ(market[0], market[1]);

    struct Dropped {
        const char *frame;
        const char *warning; // empty: dropped silently
    };
    const Dropped dropped[] = {
        {R"({"action":7,"msgType":0,"content":{}})", R"([WS Raw] unknown action=7 payload={"action":7,"msgType":0,"content":{}})"},
        {R"({"action":"CONNECT","content":{}})", R"([WS Raw] unknown action=0 payload={"action":"CONNECT","content":{}})"},
        {R"({"action":"QUOTE"})", R"([WS Raw] unsupported action=QUOTE payload={"action":"QUOTE"})"},
        {R"({"action":true})", R"([WS Raw] unsupported action=true payload={"action":true})"},
        {"not json", ""},
        {R"([{"action":3}])", ""},
        {R"({"msgType":0})", ""},
        {R"({"action":null})", ""},
    };
    for (const Dropped &row : dropped) {
        warnings.lines().clear();
        peer.sendBinary(row.frame);
        peer.sendText(QStringLiteral("{\"action\":\"PING\"}")); // a marker that passes through
        const qint64 before = service->keepReceiveCount().value();
        console->unlocked = true;
        ASSERT_TRUE(waitFor([&] { return service->keepReceiveCount().value() == before + 1; })) << row.frame;
        console->unlocked = false;
        const std::vector<QString> expected =
            *row.warning ? std::vector<QString>{QString::fromUtf8(row.warning)} : std::vector<QString>{};
        EXPECT_EQ(warnings.lines(), expected) << row.frame;
    }
    EXPECT_EQ(market.size(), 2u);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_TRUE(service->isConnected().value());
}

TEST_F(WebSocketServiceTest, RoutesEachActionToItsHandler)
{
    connect();
    struct Row {
        const char *frame;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {R"({"action":3,"msgType":0,"content":{"marketType":3,"ticker":"AAPL"}})", {"MarketQuoteEvent"}},
        {R"({"action":3,"msgType":2,"content":{"marketType":3,"ticker":"AAPL","ask":[],"bid":[]}})",
         {"MarketQuoteDepthEvent"}},
        // Routed by name, but the handler reads the whole frame, which needs an integer action.
        {R"({"action":"MARKET","msgType":0,"content":{"marketType":3,"ticker":"AAPL"}})", {}},
        {R"({"action":5,"msgType":2,"content":{}})", {"WsWalletUpdateEvent", "ChangeRecordEvent"}},
        {R"({"action":8,"msgType":5,"content":{}})", {}},
    };
    for (const Row &row : rows) {
        events.clear();
        peer.sendBinary(row.frame);
        peer.sendText(QStringLiteral("{\"action\":\"KEEP\"}"));
        const qint64 before = service->keepReceiveCount().value();
        console->unlocked = true;
        ASSERT_TRUE(waitFor([&] { return service->keepReceiveCount().value() == before + 1; })) << row.frame;
        console->unlocked = false;
        EXPECT_EQ(firedNames(), row.events) << row.frame;
    }
}

TEST_F(WebSocketServiceTest, HandlerFailureDropsTheFrameWithAWarningAndLaterFramesAreHandled)
{
    connect();
    WarningCapture warnings;
    service->setFrameHandler(5, [](const JsonObject &) { throw std::runtime_error("bad frame"); });
    service->setFrameHandler(6, [](const JsonObject &) { throw FormatException(QStringLiteral("no roomId")); });
    std::vector<JsonObject> &market = recordAction(3);
    peer.sendBinary(R"({"action":5,"msgType":0,"content":{}})");
    peer.sendBinary(R"({"action":6,"msgType":0,"content":{}})");
    peer.sendBinary(R"({"action":3,"msgType":0,"content":{}})");
    ASSERT_TRUE(waitFor([&] { return market.size() == 1; }));
    EXPECT_EQ(warnings.lines(), (std::vector<QString>{
                                    QStringLiteral("[WS Raw] the handler of action=5 failed, frame dropped | bad frame"),
                                    QStringLiteral("[WS Raw] the handler of action=6 failed, frame dropped | "
                                                   "FormatException: no roomId"),
                                }));
    EXPECT_TRUE(service->isConnected().value());
}

// A quote frame of exactly this many bytes of UTF-8.
QByteArray quoteOfSize(qsizetype bytes)
{
    const QByteArray head = R"({"action":3,"msgType":0,"content":{},"pad":")";
    const QByteArray tail = R"("})";
    return head + QByteArray(bytes - head.size() - tail.size(), 'x') + tail;
}

TEST_F(WebSocketServiceTest, AMessageOverTheLimitClosesTheLinkUndeliveredAndTheLinkIsRetried)
{
    constexpr qsizetype limit = WebSocketService::maxInboundMessageBytes;
    connect();
    std::vector<JsonObject> &market = recordAction(3);
    peer.sendBinary(quoteOfSize(limit));
    ASSERT_TRUE(waitFor([&] { return market.size() == 1; })) << "a message of the limit itself arrives";
    market.clear();

    // The peer's end of the current link, to send the message as one frame
    // as well (the peer cuts its messages into 512 KiB frames otherwise).
    QPointer<QWebSocket> peerEnd;
    QObject::connect(&peer, &WebSocketPeer::frameReceived, service.get(),
                     [&peerEnd](QWebSocket *client, const QByteArray &) { peerEnd = client; });
    struct Row {
        const char *name;
        bool oneFrame;
    };
    const Row rows[] = {{"many frames", false}, {"one frame", true}};
    int admissions = 1;
    for (const Row &row : rows) {
        WarningCapture warnings;
        peerEnd.clear();
        service->sendKeepAlive();
        ASSERT_TRUE(waitFor([&] { return !peerEnd.isNull(); })) << row.name;
        if (row.oneFrame)
            peerEnd->setOutgoingFrameSize(quint64(limit + 1));
        peer.sendBinary(quoteOfSize(limit + 1));
        ASSERT_TRUE(waitFor([&] { return !service->isConnected().value(); })) << row.name;
        EXPECT_EQ(service->channelCloseCode(), QWebSocketProtocol::CloseCodeTooMuchData) << row.name;
        ASSERT_EQ(warnings.lines().size(), 1u) << row.name;
        EXPECT_TRUE(warnings.lines()[0].contains(QString::number(limit))) << "names the limit";
        EXPECT_LT(warnings.lines()[0].size(), 120) << "quotes nothing of the message";

        ASSERT_TRUE(service->hasReconnectTimer()) << row.name;
        clock.advanceBy(10s);
        ASSERT_TRUE(connectedAfterAdmissions(++admissions)) << row.name;
        // The frame after it, on the new link, is the first one handled.
        peer.sendBinary(R"({"action":3,"msgType":0,"content":{"ticker":"AAPL"}})");
        ASSERT_TRUE(waitFor([&] { return !market.empty(); })) << row.name;
        ASSERT_EQ(market.size(), 1u) << row.name;
        EXPECT_FALSE(market[0].contains(u"pad")) << row.name;
        market.clear();
    }
}

TEST_F(WebSocketServiceTest, SessionChangeDropsFramesAndStopsSetUps)
{
    connect();
    std::vector<JsonObject> &market = recordAction(3);
    peer.sendBinary(R"({"action":3,"msgType":0,"content":{}})");
    ASSERT_TRUE(waitFor([&] { return market.size() == 1; }));

    AccountSession::advance();
    peer.sendBinary(R"({"action":3,"msgType":0,"content":{}})");
    peer.sendText(QStringLiteral(R"({"action":3,"msgType":0,"content":{}})"));
    EXPECT_TRUE(service->send(WebSocketActionTypeEnum::keep, QString(), 0)) << "sends still go out";
    ASSERT_TRUE(waitFor([&] { return peer.received().size() == 1; }));
    EXPECT_TRUE(service->isConnected().value()) << "the open socket stays";
    // Every inbound frame is dropped now, so the peer's close, which follows
    // the two frames, marks their end.
    peer.closeClient();
    ASSERT_TRUE(waitFor([&] { return !service->isConnected().value(); }));
    EXPECT_EQ(market.size(), 1u);

    runTask(service->manualReconnect());
    clock.advanceBy(30s);
    EXPECT_EQ(service->reconnectAttempts(), 0) << "set-ups of a stale session stop at once";
    EXPECT_EQ(peer.admittedCount(), 1);
}

TEST_F(WebSocketServiceTest, ResumeAfterALongPauseProvesTheLinkWithOneKeepAlive)
{
    connect();
    struct Row {
        std::chrono::seconds pause;
        qsizetype resumeKeepAlives;
    };
    // 30 whole seconds still count as short; ticks every 10 s run meanwhile.
    const Row rows[] = {{30s, 0}, {31s, 1}};
    for (const Row &row : rows) {
        const qsizetype before = peer.received().size();
        AppLifecycle::notify(AppLifecycleState::paused);
        clock.advanceBy(row.pause);
        AppLifecycle::notify(AppLifecycleState::resumed);
        const qsizetype expected = before + 3 + row.resumeKeepAlives;
        // A keep-alive of the test's own comes after whatever the resume sent.
        service->sendKeepAlive();
        ASSERT_TRUE(waitFor([&] { return peer.received().size() >= expected + 1; })) << row.pause.count();
        EXPECT_EQ(peer.received().size(), expected + 1) << row.pause.count();
        EXPECT_TRUE(service->isConnected().value());
    }
}

TEST_F(WebSocketServiceTest, NetworkBackCancelsThePendingRetryAndConnectsAtOnce)
{
    connect();
    peer.closeClient();
    ASSERT_TRUE(waitFor([&] { return !service->isConnected().value(); }));
    ASSERT_TRUE(service->hasReconnectTimer());

    connectivity->report({ConnectivityKind::none});
    EXPECT_FALSE(service->isNetworkAvailable().value());
    EXPECT_TRUE(service->hasReconnectTimer());

    connectivity->report({ConnectivityKind::ethernet});
    EXPECT_TRUE(service->isNetworkAvailable().value());
    EXPECT_FALSE(service->hasReconnectTimer());
    EXPECT_TRUE(connectedAfterAdmissions(2)) << "without any time passing";
}

TEST_F(WebSocketServiceTest, SignOutClosesTheService)
{
    connect();
    appState->signedIn = false;
    clock.advanceBy(10s);
    EXPECT_TRUE(service->isClosing());
    EXPECT_FALSE(service->isConnected().value());
    EXPECT_FALSE(service->hasChannel());
    clock.advanceBy(60s);
    EXPECT_FALSE(service->hasReconnectTimer());
    EXPECT_EQ(service->reconnectAttempts(), 0) << "no set-up while signed out";
    EXPECT_EQ(peer.admittedCount(), 1);

    // A manual reconnect still runs one set-up.
    appState->signedIn = true;
    runTask(service->manualReconnect());
    EXPECT_TRUE(connectedAfterAdmissions(2));
}

} // namespace
} // namespace tavrin::test
