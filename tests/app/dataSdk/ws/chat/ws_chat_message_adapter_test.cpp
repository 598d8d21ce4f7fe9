/*
 * Follows social and support frames through the chat adapter into a real SQLite store and checks
 * the rows, the order of the events and the recounts that result. Most tests call the fixture's
 * social() or agent(), which finish the work before they return; the others use the entry
 * functions, which return early, and must wait for an event or a row. The signed-in user is "100"
 * throughout, so a frame from "100" is an own message and one from "200" comes from a peer. The
 * last suite feeds frames that must leave no trace.
 */
#include "app/dataSdk/ws/chat/chat_adapter_fixture.h"
#include "app/dataSdk/ws/wsHandle/agent_handle.h"
#include "app/dataSdk/ws/wsHandle/social_handle.h"

namespace tavrin {
namespace {

using test::runTask;

class WsChatMessageAdapterTest : public test::ChatAdapterFixture {
protected:
    // Dereferences the lookup without a check, so the id must belong to a stored record.
    ChatRecordData record(const QString &id) { return *runTask(db->getChatRecordById(id)); }
};

// The shared inbound message: from peer 200 to the signed-in 100, in room1, with server id 5001.
// The duplicate, watermark and rollback tests rely on these values.
const char *const textFromPeer =
    R"({"action":6,"msgType":11,"fromUserId":"200","targetUserId":"100","timestamp":"1700000000000","msgId":"5001",)"
    R"("content":{"roomId":"room1","messageType":2,"messageContent":"hi","replyTo":null,"attachments":[]}})";

TEST_F(WsChatMessageAdapterTest, AMessageInANewRoomStoresPeerRoomAndRecordThenFiresInOrder)
{
    socialHandle(frame(textFromPeer)); // the entry function does not wait for the store work
    ASSERT_TRUE(test::spinUntil([&] { return eventNames().contains(QStringLiteral("Msg")); }));

    // The room is announced before its first message, so a listener knows the room when the
    // message arrives.
    EXPECT_EQ(eventNames(), (QStringList{QStringLiteral("AddSnap"), QStringLiteral("Msg")}));
    const FriendInfoData peer = *runTask(db->findFriendByUserId(QStringLiteral("200")));
    // The frame carries no name for the peer, so the user id stands in for it.
    EXPECT_EQ(peer.friendName, QStringLiteral("200"));
    EXPECT_TRUE(peer.isFriend);
    EXPECT_FALSE(peer.isGroup);
    const ChatSnapInfoData snap = *runTask(db->getSnapInfoById(QStringLiteral("room1")));
    EXPECT_EQ(snap.userId, QStringLiteral("200"));
    EXPECT_FALSE(snap.isHiden);

    const QList<ChatRecordData> records = runTask(db->chatRecordsOfRoom(QStringLiteral("room1")));
    ASSERT_EQ(records.size(), 1);
    const ChatRecordData &r = records.first();
    // The snapshot refers to the record's local id, not to the server id 5001.
    EXPECT_EQ(snap.lastMsgId, r.id);
    EXPECT_EQ(r.serverId, QStringLiteral("5001"));
    EXPECT_EQ(r.senderId, QStringLiteral("200"));
    EXPECT_EQ(r.receiverId, QStringLiteral("100"));
    EXPECT_EQ(r.type, QStringLiteral("text"));
    EXPECT_EQ(r.message, QStringLiteral("hi"));
    // A null replyTo is stored as the word "none", not as an empty text.
    EXPECT_EQ(r.replyId, QStringLiteral("none"));
    EXPECT_EQ(r.createTime.toMSecsSinceEpoch(), 1700000000000);
    EXPECT_TRUE(r.uploadStatue);
    EXPECT_EQ(r.uploadProgress, 100);
    EXPECT_FALSE(r.isRead);
    EXPECT_EQ(lastOf<WebsocketReceiveMsgEvent>()->record.id, r.id);
    // The badge update may come after the event, so it is waited for before the recounts are
    // compared.
    EXPECT_TRUE(test::spinUntil([&] { return counts->badgeUpdates == 1; }));
    EXPECT_EQ(counts->unreadRecounts, 1);
}

TEST_F(WsChatMessageAdapterTest, TheEchoOfAnOwnMessageConfirmsTheLocalRecord)
{
    // The room exists beforehand, so no AddSnap event is due and the acknowledgement stands alone.
    runTask(seedSnap(*db, QStringLiteral("room1"), QStringLiteral("200")));
    ChatRecordCompanion local;
    // This id comes back as clientMsgId in the echo and is the link between the two.
    local.id = QStringLiteral("local-1");
    local.channelId = QStringLiteral("room1");
    local.senderId = QStringLiteral("100");
    // The record starts as an unsent message with an error text; the confirmation must change both
    // fields.
    local.uploadStatue = false;
    local.errorMsg = QStringLiteral("sending");
    runTask(db->insertChatRecord(local));

    social(R"({"action":6,"msgType":11,"fromUserId":"100","targetUserId":"200","timestamp":"1","msgId":"7001",)"
           R"("content":{"roomId":"room1","messageContent":"mine","clientMsgId":"local-1"}})");

    EXPECT_EQ(eventNames(), QStringList{QStringLiteral("Ack")});
    const ChatRecordData r = record(QStringLiteral("local-1"));
    EXPECT_EQ(r.serverId, QStringLiteral("7001"));
    EXPECT_TRUE(r.uploadStatue);
    EXPECT_TRUE(r.errorMsg.isEmpty());
    // Still one row: the echo updated the local record and inserted no second one. Nor does an own
    // message ask for an unread recount.
    EXPECT_EQ(rowCount("chatRecord"), 1);
    EXPECT_EQ(lastOf<WebsocketReceiveMsgAck>()->record.serverId, QStringLiteral("7001"));
    EXPECT_EQ(counts->unreadRecounts, 0);
}

TEST_F(WsChatMessageAdapterTest, AMessageDeliveredTwiceIsStoredOnce)
{
    social(textFromPeer);
    social(textFromPeer);
    // The second delivery fires Msg again but adds no row, and AddSnap fires once because the room
    // is there by then.
    EXPECT_EQ(eventNames(), (QStringList{QStringLiteral("AddSnap"), QStringLiteral("Msg"), QStringLiteral("Msg")}));
    EXPECT_EQ(rowCount("chatRecord"), 1);
}

TEST_F(WsChatMessageAdapterTest, AnOwnMessageFromAnotherDeviceIsReadOnlyWithUnreadCountZero)
{
    struct Case {
        const char *unread;
        bool read;
    };
    int n = 0;
    // An own message without a clientMsgId has no local record to confirm, so it is inserted. Only
    // the count 0 marks it as read; 1 and null leave it unread.
    for (const Case c : {Case{"0", true}, Case{"1", false}, Case{"null", false}}) {
        // The second placeholder has no quotes, so "null" becomes a JSON null. Each round uses a
        // new msgId, as a repeated one would be taken for the same message.
        const QByteArray json = QStringLiteral(R"({"action":6,"msgType":11,"fromUserId":"100","msgId":"%1",)"
                                               R"("content":{"roomId":"room1","targetUserId":"200",)"
                                               R"("messageContent":"x","unreadCount":%2}})")
                                    .arg(++n)
                                    .arg(QLatin1String(c.unread))
                                    .toUtf8();
        social(json.constData());
        // The record is looked up by server id because the test does not know the local id it was
        // given.
        const QList<SqlColumns> rows = runTask(db->customSelect(
            QStringLiteral("SELECT * FROM chatRecord WHERE serverId = ?1"), {QString::number(n)}));
        ASSERT_EQ(rows.size(), 1);
        const ChatRecordData r = ChatRecordData::fromRow(rows.first());
        EXPECT_EQ(r.isRead, c.read) << c.unread;
        // The receiver is the other side, taken from targetUserId inside the content, since the
        // frame itself has none.
        EXPECT_EQ(r.receiverId, QStringLiteral("200"));
    }
    EXPECT_EQ(runTask(db->getSnapInfoById(QStringLiteral("room1")))->userId, QStringLiteral("200"));
    EXPECT_TRUE(test::spinUntil([] { return eventBus().pendingCount() == 0; }));
    EXPECT_EQ(counts->unreadRecounts, 0);
}

TEST_F(WsChatMessageAdapterTest, AGroupMessageNamesTheGroupAsPeer)
{
    // A group's room id and peer id are the same, here g1 in both places.
    runTask(seedSnap(*db, QStringLiteral("g1"), QStringLiteral("g1")));
    FriendInfoData group;
    group.id = QStringLiteral("g1");
    group.friendName = QStringLiteral("Traders");
    group.isGroup = true;
    runTask(db->upsertFriend(FriendInfoCompanion::insert(group)));

    // There is no message text: the type, the message, the cover and the size are all expected
    // from the single attachment.
    social(R"({"action":6,"msgType":10,"fromUserId":"300","msgId":"9","content":{"roomId":"g1",)"
           R"("attachments":[{"type":"image","url":"https://cdn/x.png","width":64,"height":32}]}})");

    const ChatRecordData r = runTask(db->chatRecordsOfRoom(QStringLiteral("g1"))).first();
    EXPECT_EQ(r.groupId, QStringLiteral("g1"));
    EXPECT_EQ(r.receiverId, QStringLiteral("100"));
    EXPECT_EQ(r.type, QStringLiteral("image"));
    EXPECT_EQ(r.message, QStringLiteral("https://cdn/x.png"));
    // With no cover given, the image's own address serves as one.
    EXPECT_EQ(r.mediaCoverUrl, QStringLiteral("https://cdn/x.png"));
    EXPECT_EQ(r.width, 64);
    EXPECT_EQ(r.height, 32);
    // The sender of a group message gets no friend row, and the group keeps its name "Traders"
    // instead of falling back to its id.
    EXPECT_FALSE(runTask(db->findFriendByUserId(QStringLiteral("300"))).has_value());
    EXPECT_EQ(runTask(db->findFriendByUserId(QStringLiteral("g1")))->friendName, QStringLiteral("Traders"));
}

TEST_F(WsChatMessageAdapterTest, AMessageAtOrBelowTheClearHistoryWatermarkIsDropped)
{
    // The watermark equals the message's id 5001, which tests the edge: equal counts as cleared.
    // Neither the room nor the peer may be created for a dropped message.
    retention->setClearHistoryWatermark(QStringLiteral("room1"), QStringLiteral("5001"));
    social(textFromPeer);
    EXPECT_TRUE(eventNames().isEmpty());
    EXPECT_EQ(rowCount("chatRecord") + rowCount("chatSnapInfo") + rowCount("friendInfo"), 0);
}

TEST_F(WsChatMessageAdapterTest, AStoreFailureRollsBackTheWholeMessageAndFiresNothing)
{
    // The trigger makes SQLite refuse each insert into chatRecord, while the tables for rooms and
    // friends still accept rows. Empty tables afterwards therefore show that all writes of a
    // message share one transaction.
    runTask(db->customUpdate(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON chatRecord "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                             {}, {}));
    // The error can be caught here because social() waits for the handler.
    EXPECT_THROW(social(textFromPeer), StateError);
    EXPECT_TRUE(eventNames().isEmpty());
    EXPECT_EQ(rowCount("chatSnapInfo") + rowCount("friendInfo"), 0);
    EXPECT_EQ(counts->unreadRecounts, 0);
}

TEST_F(WsChatMessageAdapterTest, AReadReceiptMarksOwnRecordsUpToTheServerId)
{
    struct Seed {
        const char *id;
        const char *sender;
        const char *serverId;
        bool read;
    };
    // The receipt names 120. Rows 7, 119 and 120 become read and 121 does not. The 7 proves a
    // comparison by number, since as text "7" sorts after "120". Row e stays unread because the
    // peer sent it, and row f because it has no server id yet.
    const Seed seeds[] = {{"a", "100", "7", true},   {"b", "100", "119", true}, {"c", "100", "120", true},
                          {"d", "100", "121", false}, {"e", "200", "5", false},  {"f", "100", "", false}};
    for (const Seed &s : seeds) {
        ChatRecordCompanion row;
        row.id = QLatin1String(s.id);
        row.channelId = QStringLiteral("room1");
        row.senderId = QLatin1String(s.sender);
        row.serverId = QLatin1String(s.serverId);
        runTask(db->insertChatRecord(row));
    }
    social(R"({"action":6,"msgType":"READ","fromUserId":"200","msgId":"120","content":{"roomId":"room1"}})");
    for (const Seed &s : seeds)
        EXPECT_EQ(record(QLatin1String(s.id)).isRead, s.read) << s.id;
    // One receipt gives one event, however many records it marks.
    EXPECT_EQ(eventNames(), QStringList{QStringLiteral("ReadAck")});
    const auto *ack = lastOf<WebsocketReceiveMsgReadAckEvent>();
    EXPECT_EQ(ack->roomId, QStringLiteral("room1"));
    EXPECT_EQ(ack->messageId, QStringLiteral("120"));
}

TEST_F(WsChatMessageAdapterTest, TypingAndRoomNoticesFireTheirEvents)
{
    // A typing notice needs a sender but no room; the receiver is filled in with the signed-in
    // user.
    social(R"({"action":6,"msgType":9,"fromUserId":"200","content":{}})");
    const auto *typing = lastOf<EnteringActionEvent>();
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->data.senderId, QStringLiteral("200"));
    EXPECT_EQ(typing->data.receiverId, QStringLiteral("100"));

    social(R"({"action":6,"msgType":"CREATE_CHAT","fromUserId":"200","content":{"roomId":"room9"}})");
    // The list spans the whole test, so the earlier Typing comes first. The single CREATE_CHAT
    // frame accounts for both AddSnap events.
    EXPECT_EQ(eventNames(), (QStringList{QStringLiteral("Typing"), QStringLiteral("AddSnap"), QStringLiteral("AddSnap")}));
    EXPECT_EQ(runTask(db->getSnapInfoById(QStringLiteral("room9")))->userId, QStringLiteral("200"));
}

TEST_F(WsChatMessageAdapterTest, ASupportMessagePreparesTheSupportRoomAndResetsTheAgentName)
{
    FriendInfoData agentRow;
    // The support peer's id is "support_" followed by the room id, so room 55 belongs to
    // support_55. The name Alice is planted to be overwritten.
    agentRow.id = QStringLiteral("support_55");
    agentRow.friendName = QStringLiteral("Alice");
    runTask(db->upsertFriend(FriendInfoCompanion::insert(agentRow)));

    agent(R"({"action":9,"msgType":1,"fromUserId":"agent-7","msgId":"8",)"
          R"("content":{"roomId":55,"sessionId":9,"chatMsgType":4,"messageContent":"hello"}})");

    const FriendInfoData support = *runTask(db->findFriendByUserId(QStringLiteral("support_55")));
    EXPECT_EQ(support.friendName, QStringLiteral("SupportAgent"));
    // The session id 9 is kept as text in the peer's createUserId, and the numeric room id
    // likewise becomes "55".
    EXPECT_EQ(support.createUserId, QStringLiteral("9"));
    EXPECT_EQ(runTask(db->getSnapInfoById(QStringLiteral("55")))->userId, QStringLiteral("support_55"));
    const QList<ChatRecordData> records = runTask(db->chatRecordsOfRoom(QStringLiteral("55")));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().message, QStringLiteral("hello"));
    EXPECT_EQ(records.first().receiverId, QStringLiteral("100"));
    EXPECT_EQ(eventNames(), (QStringList{QStringLiteral("AddSnap"), QStringLiteral("Msg")}));
}

TEST_F(WsChatMessageAdapterTest, TwoMessagesOpeningOneRoomAtOnceAreBothStored)
{
    // The four frames are started without waiting in between, so the second finds the first's work
    // on the same new room still under way. The action in the text picks the entry function.
    for (const char *json :
         {R"({"action":9,"msgType":1,"fromUserId":"a","msgId":"1","content":{"roomId":56,"chatMsgType":4,"text":"1"}})",
          R"({"action":9,"msgType":1,"fromUserId":"a","msgId":"2","content":{"roomId":56,"chatMsgType":4,"text":"2"}})",
          R"({"action":6,"msgType":3,"fromUserId":"300","content":{"roomId":"r7"}})",
          R"({"action":6,"msgType":8,"fromUserId":"300","content":{"roomId":"r7"}})"})
        (QByteArrayView(json).contains("\"action\":9") ? agentHandle : socialHandle)(frame(json));
    // Both messages must be announced before the rows are counted; the wait ends only at exactly
    // two.
    ASSERT_TRUE(test::spinUntil([&] { return eventNames().count(QStringLiteral("Msg")) == 2; }));
    // The room's snapshot is written by work that fires nothing: its row is the mark.
    ASSERT_TRUE(test::spinUntil([&] { return runTask(db->getSnapInfoById(QStringLiteral("r7"))).has_value(); }));
    EXPECT_EQ(runTask(db->chatRecordsOfRoom(QStringLiteral("56"))).size(), 2);
    EXPECT_EQ(runTask(db->getSnapInfoById(QStringLiteral("r7")))->userId, QStringLiteral("300"));
}

// Frames that must change nothing: routed through the entry functions,
// followed by a query of the store (store work that a frame started holds
// the store's turn before it, and fires its events before it ends) and by
// a typing frame whose event marks the end of the earlier work.
struct DroppedCase {
    // The name doubles as the GoogleTest case name, so it must be unique and made of letters and
    // digits.
    const char *name;
    // Chooses the entry function: agentHandle if true, otherwise socialHandle.
    bool agentFrame;
    const char *json;
    // Removes the user record before the frame is routed; the frame itself is valid in that case.
    bool signedOut;
};

void PrintTo(const DroppedCase &c, std::ostream *os)
{
    *os << c.name;
}

class WsChatDroppedFrameTest : public test::ChatAdapterFixture, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(WsChatDroppedFrameTest, ChangesNoStateAndFiresNothing)
{
    const DroppedCase c = GetParam();
    // The typing notice below fires without a signed-in user too, so the end mark also works for
    // this case.
    if (c.signedOut)
        users->removeUserInfo();
    (c.agentFrame ? agentHandle : socialHandle)(frame(c.json));
    runTask(db->customSelect(QStringLiteral("SELECT 1"), {}));
    socialHandle(frame(R"({"action":6,"msgType":9,"fromUserId":"sentinel","content":{}})"));
    ASSERT_TRUE(test::spinUntil([&] { return !eventNames().isEmpty(); }));
    // Exactly one Typing is allowed. A second would mean that the frame under test was taken for a
    // typing notice, as could happen with TypingWithoutSender.
    EXPECT_EQ(eventNames(), QStringList{QStringLiteral("Typing")}) << c.name;
    EXPECT_EQ(rowCount("chatRecord") + rowCount("chatSnapInfo") + rowCount("friendInfo"), 0) << c.name;
}

// Most rows are nearly valid frames with one thing missing or of the wrong kind, such as a msgType
// of "1" as text where support frames carry the number 1. TimeOutOfRange holds the send time that
// makes the content reader throw, so the entry function must also keep that exception from its
// caller.
INSTANTIATE_TEST_SUITE_P(
    Cases, WsChatDroppedFrameTest,
    ::testing::Values(
        DroppedCase{"SignedOut", false, textFromPeer, true},
        DroppedCase{"NoRoomId", false, R"({"action":6,"msgType":11,"fromUserId":"200","content":{"text":"x"}})",
                    false},
        DroppedCase{"NoSender", false, R"({"action":6,"msgType":11,"content":{"roomId":"r","text":"x"}})", false},
        DroppedCase{"NotRoutedCode", false, R"({"action":6,"msgType":4,"fromUserId":"2","content":{"roomId":"r"}})",
                    false},
        DroppedCase{"UnknownName", false, R"({"action":6,"msgType":"IMAGES","content":{"roomId":"r"}})", false},
        DroppedCase{"TimeOutOfRange", false,
                    R"({"action":6,"msgType":11,"fromUserId":"2","content":{"roomId":"r","sendTime":9000000000000000}})",
                    false},
        DroppedCase{"TypingWithoutSender", false, R"({"action":6,"msgType":9,"content":{"roomId":"r"}})", false},
        DroppedCase{"AgentTextMsgType", true,
                    R"({"action":9,"msgType":"1","content":{"roomId":5,"chatMsgType":4,"text":"x"}})", false},
        DroppedCase{"AgentNoChatMsgType", true, R"({"action":9,"msgType":1,"content":{"roomId":5}})", false},
        DroppedCase{"ContentNotAnObject", false, R"({"action":6,"msgType":11,"fromUserId":"2","content":[1]})",
                    false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
