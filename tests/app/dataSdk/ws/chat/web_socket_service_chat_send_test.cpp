/*
 * Checks chat traffic in both directions over a loopback WebSocket: what the service writes for a
 * private message and a read receipt, and what inbound frames leave in the store. Each test starts
 * the service and waits for one admitted connection before it uses the socket. Frames and bus
 * events both arrive later, so the tests wait for a count or an empty queue before they compare.
 */
#include "../ws_service_fixture.h"

#include "app/data/chat_store/chat_database.h"
#include "app/events/chat_events.h"
#include "app/utils/event_bus/event_bus.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

// The chat frames as the server's end of a real loopback socket gets them.
class WebSocketServiceChatSendTest : public WsServiceFixture {};

TEST_F(WebSocketServiceChatSendTest, ChatFramesReachThePeerExactlyAndOnlySentMessagesAreAnnounced)
{
    int announced = 0;
    const Subscription s = eventBus().subscribe<WsSendMsgEvent>([&](const WsSendMsgEvent &) { ++announced; });
    start();
    ASSERT_TRUE(connectedAfterAdmissions(1));
    // The expected frames carry this instant, so the test clock must not move between here and the
    // sends.
    const QString now = QString::number(clock.nowMs());

    EXPECT_TRUE(service->sendPrivateMsg(QStringLiteral("c1"), QStringLiteral("200"), QStringLiteral("价格"),
                                        QStringLiteral("text"), {.roomId = QStringLiteral("r1")}));
    EXPECT_TRUE(service->sendMsgAllRead(QStringLiteral("200"), false, QStringLiteral("120"), QStringLiteral("r1"), {}));
    // The signed-in id "u-1" is no integer: no room id can be derived, nothing goes out.
    EXPECT_FALSE(service->sendPrivateMsg(QStringLiteral("c2"), QStringLiteral("200"), QStringLiteral("x"),
                                         QStringLiteral("text")));
    // Two of the three calls so far may reach the peer; the refused one must add no frame.
    ASSERT_TRUE(waitFor([&] { return peer.received().size() == 2; }));
    // The comparison is on the exact text, key order included. One arg() call fills every %1, so
    // the private message has the same value as timestamp and msgId, while the receipt names
    // message 120 as a text in the frame and as a number in its content.
    const std::vector<QString> expected{
        QStringLiteral(R"({"action":6,"fromUserId":"u-1","targetUserId":"200","timestamp":"%1","msgType":11,)"
                       R"("msgId":"%1","content":{"roomId":"r1","messageType":2,"messageContent":"价格",)"
                       R"("clientMsgId":"c1","replyTo":null,"attachments":[]}})")
            .arg(now),
        QStringLiteral(R"({"action":6,"fromUserId":"u-1","targetUserId":"200","timestamp":"%1","msgType":21,)"
                       R"("msgId":"120","content":{"roomId":"r1","messageId":120}})")
            .arg(now),
    };
    EXPECT_EQ(receivedTexts(), expected);

    // Disconnected: refused, not announced.
    service->closeChannelForTesting();
    EXPECT_FALSE(service->sendGroupMsg(QStringLiteral("g1"), QStringLiteral("c3"), QStringLiteral("x"),
                                       QStringLiteral("text")));
    // The queue is drained first, or a late announcement would be missed. The count is 1 although
    // two frames went out: the read receipt is not announced.
    waitFor([] { return eventBus().pendingCount() == 0; });
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(peer.received().size(), 2u);
}

TEST_F(WebSocketServiceChatSendTest, InboundChatFramesGoThroughTheDispatchIntoTheStore)
{
    std::vector<ChatRecordCompanion> stored;
    const Subscription s = eventBus().subscribe<WebsocketReceiveMsgEvent>(
        [&](const WebsocketReceiveMsgEvent &event) { stored.push_back(event.record); });
    start();
    ASSERT_TRUE(connectedAfterAdmissions(1));

    // A support frame whose msgType is a text is ignored; the social one is stored.
    ASSERT_TRUE(peer.sendText(QStringLiteral(R"({"action":9,"msgType":"1","fromUserId":"a","msgId":"4",)"
                                             R"("content":{"roomId":5,"chatMsgType":4,"text":"x"}})")));
    // This frame is binary and gives its action and type as the names SOCIAL and TEXT, where the
    // next one is a text frame with 6 and 11. Both forms must reach the same handling.
    ASSERT_TRUE(peer.sendBinary(QByteArray(R"({"action":"SOCIAL","msgType":"TEXT","fromUserId":"200","msgId":"5",)"
                                           R"("content":{"roomId":"r1","messageContent":"hi"}})")));
    // A later frame marks the end: the store takes the frames' work in order.
    ASSERT_TRUE(peer.sendText(QStringLiteral(R"({"action":6,"msgType":11,"fromUserId":"201","msgId":"6",)"
                                             R"("content":{"roomId":"r2","messageContent":"mark"}})")));
    ASSERT_TRUE(waitFor([&] { return stored.size() >= 2; }));
    // Exactly two events show that the support frame announced nothing before them.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.front().channelId, QStringLiteral("r1"));
    EXPECT_EQ(stored.front().receiverId, QStringLiteral("u-1"));
    EXPECT_EQ(stored.back().channelId, QStringLiteral("r2"));
    const auto db = DependencyContainer::instance().find<ChatDatabase>();
    EXPECT_EQ(runTask(db->chatRecordsOfRoom(QStringLiteral("r1"))).size(), 1);
    // Room 5 is the one named by the ignored support frame, so a snapshot for it would mean that
    // the frame was handled.
    EXPECT_FALSE(runTask(db->getSnapInfoById(QStringLiteral("5"))).has_value());
}

} // namespace
} // namespace tavrin::test
