/*
 * Checks the chat frames that the static builders of WsChatOutboundFrame produce, down to the
 * exact bytes on the wire. A table pairs each built frame with its expected JSON, or with null
 * where the builder must refuse, and wireBytes wraps the frame in the same envelope model with a
 * fixed sender and time so that the result is repeatable. Separate tests cover what a fixed string
 * cannot: freshly made client ids, the event raised after a successful send, and the derivation of
 * a channel id from two user ids.
 */
#include "app/dataSdk/enums/api_enum.h"
#include "app/dataSdk/ws/chat/chat_channel_id.h"
#include "app/dataSdk/ws/chat/ws_chat_outbound_frame.h"
#include "app/dataSdk/ws/chat/ws_chat_send.h"
#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/data/chat_store/chat_store_fixture.h"
#include "app/events/chat_events.h"
#include "app/utils/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace tavrin {
namespace {

using Frame = WsChatOutboundFrame;

// The bytes the socket gets for a frame sent by user 100 at time 1700000000123.
QByteArray wireBytes(const Frame &f)
{
    // The time is a constant because it appears in the bytes twice when the frame has no id of its
    // own, so a real clock would make the comparison impossible.
    const QString timestamp = QStringLiteral("1700000000123");
    WsBaseModel<JsonObject> model;
    model.action = value(f.action);
    model.msgType = f.msgType;
    model.fromUserId = QStringLiteral("100");
    model.targetUserId = f.targetUserId;
    model.timestamp = timestamp;
    // A frame without its own msgId takes the timestamp: chat messages show "1700000000123" here,
    // while a read receipt for message 120 keeps "120".
    model.msgId = f.msgId.value_or(timestamp);
    model.content = f.content;
    return Json::compact(model.toJson());
}

// One row of the table. The frame is built while the table is set up, so the test body only
// compares it.
struct OutboundCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char *name;
    std::optional<Frame> frame;
    const char *bytes; // null: nothing is sent
};

// Shortens the rows by fixing the client id to "c1" and the sender to "100". The content is
// decoded as UTF-8 because one row sends "héllo"; target and kind are plain ASCII.
std::optional<Frame> privateMsg(const char *target, const char *content, const char *kind,
                                Frame::PrivateOptions options = {})
{
    return Frame::privateMessage(QStringLiteral("c1"), QLatin1String(target), QString::fromUtf8(content),
                                 QLatin1String(kind), options, QStringLiteral("100"));
}

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter;
// without it, a failure would show the raw bytes of the struct.
void PrintTo(const OutboundCase &c, std::ostream *os)
{
    *os << c.name;
}

class WsChatOutboundFrameTest : public ::testing::TestWithParam<OutboundCase> {};

// Compares whole strings, so key order, a null against a left-out key, and a number against a
// quoted number all count as differences.
TEST_P(WsChatOutboundFrameTest, BuildsTheExactFrame)
{
    const OutboundCase c = GetParam();
    // For a refused frame the only thing to check is that the builder returned no value, so the
    // test ends before the comparison.
    if (!c.bytes) {
        EXPECT_FALSE(c.frame.has_value()) << c.name;
        return;
    }
    // Must be an ASSERT: it leaves the test when there is no frame, and the next line dereferences
    // the optional.
    ASSERT_TRUE(c.frame.has_value()) << c.name;
    EXPECT_EQ(wireBytes(*c.frame).toStdString(), std::string(c.bytes));
}

// For a private chat with no room given, the room is derived from ids 200 and 100 as "c864". A
// peer starting with "support_" switches to action 9 with numeric ids and a null target: room "55"
// becomes 55, "abc" with peer support_56 falls back to 56, and "abc" with support_x leaves no
// number, so nothing is sent. A reply id of "1024" is written as the number 1024, while "none"
// gives null. Social receipts keep a textual message id such as "m-1" as a string, but support
// receipts refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WsChatOutboundFrameTest,
    ::testing::Values(
        OutboundCase{"PrivateText", privateMsg("200", "héllo", "text"),
                     R"({"action":6,"fromUserId":"100","targetUserId":"200","timestamp":"1700000000123","msgType":11,)"
                     R"("msgId":"1700000000123","content":{"roomId":"c864","messageType":2,"messageContent":"héllo",)"
                     R"("clientMsgId":"c1","replyTo":null,"attachments":[]}})"},
        OutboundCase{"StickerGoesAsText", privateMsg("200", "s1", "sticker", {.replyId = QStringLiteral("none")}),
                     R"({"action":6,"fromUserId":"100","targetUserId":"200","timestamp":"1700000000123","msgType":11,)"
                     R"("msgId":"1700000000123","content":{"roomId":"c864","messageType":2,"messageContent":"s1",)"
                     R"("clientMsgId":"c1","replyTo":null,"attachments":[]}})"},
        OutboundCase{"VoiceLeavesOutEmptyCoverAndSize", privateMsg("200", "https://v/a.m4a", "voice", {.roomId = QStringLiteral("r")}),
                     R"({"action":6,"fromUserId":"100","targetUserId":"200","timestamp":"1700000000123","msgType":12,)"
                     R"("msgId":"1700000000123","content":{"roomId":"r","messageType":3,"messageContent":"https://v/a.m4a",)"
                     R"("clientMsgId":"c1","replyTo":null,"attachments":[{"type":"audio","url":"https://v/a.m4a"}]}})"},
        OutboundCase{"ImageWithCoverSizeAndReply",
                     privateMsg("200", "u", "image",
                                {.cover = QStringLiteral("c"), .height = 4, .replyId = QStringLiteral("1024"), .width = 3}),
                     R"({"action":6,"fromUserId":"100","targetUserId":"200","timestamp":"1700000000123","msgType":10,)"
                     R"("msgId":"1700000000123","content":{"roomId":"c864","messageType":1,"messageContent":"u",)"
                     R"("clientMsgId":"c1","replyTo":1024,"attachments":[{"type":"image","url":"u","coverUrl":"c",)"
                     R"("width":3,"height":4}]}})"},
        OutboundCase{"SupportVideo",
                     privateMsg("support_55", "https://v", "video", {.roomId = QStringLiteral("55"), .sessionId = QStringLiteral("9")}),
                     R"({"action":9,"fromUserId":"100","targetUserId":null,"timestamp":"1700000000123","msgType":1,)"
                     R"("msgId":"1700000000123","content":{"sessionId":9,"roomId":55,"chatMsgType":6,)"
                     R"("messageContent":"https://v","clientMsgId":"c1","replyTo":null,)"
                     R"("attachments":[{"type":"video","url":"https://v"}]}})"},
        OutboundCase{"SupportRoomFromThePeer", privateMsg("support_56", "x", "groupCard", {.roomId = QStringLiteral("abc")}),
                     R"({"action":9,"fromUserId":"100","targetUserId":null,"timestamp":"1700000000123","msgType":1,)"
                     R"("msgId":"1700000000123","content":{"sessionId":null,"roomId":56,"chatMsgType":4,)"
                     R"("messageContent":"x","clientMsgId":"c1","replyTo":null,"attachments":[]}})"},
        OutboundCase{"SupportRoomNotNumeric", privateMsg("support_x", "x", "text", {.roomId = QStringLiteral("abc")}), nullptr},
        OutboundCase{"NoRoomWithoutUserIds",
                     Frame::privateMessage(QStringLiteral("c1"), QStringLiteral("200"), QStringLiteral("x"),
                                           QStringLiteral("text"), {}, std::nullopt),
                     nullptr},
        OutboundCase{"GroupCard",
                     Frame::groupMessage(QStringLiteral("g1"), QStringLiteral("c2"), QStringLiteral("card"),
                                         QStringLiteral("groupCard"), {.extend = QStringLiteral(R"({"at":[]})")}),
                     R"({"action":6,"fromUserId":"100","targetUserId":null,"timestamp":"1700000000123","msgType":15,)"
                     R"("msgId":"1700000000123","content":{"roomId":"g1","messageType":6,"messageContent":"card",)"
                     R"("clientMsgId":"c2","replyTo":null,"attachments":[],"extend":"{\"at\":[]}"}})"},
        OutboundCase{"GroupWithoutRoom",
                     Frame::groupMessage(QString(), QStringLiteral("c2"), QStringLiteral("x"), QStringLiteral("text"), {}),
                     nullptr},
        OutboundCase{"SocialReceipt",
                     Frame::readReceipt(QStringLiteral("200"), false, QStringLiteral("120"), QStringLiteral("c864"), {}),
                     R"({"action":6,"fromUserId":"100","targetUserId":"200","timestamp":"1700000000123","msgType":21,)"
                     R"("msgId":"120","content":{"roomId":"c864","messageId":120}})"},
        OutboundCase{"SocialReceiptTextId",
                     Frame::readReceipt(QString(), false, QStringLiteral("m-1"), QStringLiteral("c864"), {}),
                     R"({"action":6,"fromUserId":"100","targetUserId":null,"timestamp":"1700000000123","msgType":21,)"
                     R"("msgId":"m-1","content":{"roomId":"c864","messageId":"m-1"}})"},
        OutboundCase{"SupportReceipt",
                     Frame::readReceipt(QStringLiteral("support_55"), true, QStringLiteral("120"), QStringLiteral("55"),
                                        QStringLiteral("9")),
                     R"({"action":9,"fromUserId":"100","targetUserId":null,"timestamp":"1700000000123","msgType":1,)"
                     R"("msgId":"120","content":{"sessionId":9,"roomId":55,"chatMsgType":10,"messageId":120}})"},
        OutboundCase{"SupportReceiptTextId",
                     Frame::readReceipt({}, true, QStringLiteral("m-1"), QStringLiteral("55"), {}), nullptr},
        OutboundCase{"ReceiptWithoutRoom", Frame::readReceipt({}, false, QStringLiteral("1"), QString(), {}), nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// A caller that gives no client id still gets a usable one, for private and group messages alike.
TEST(WsChatOutboundTest, AnEmptyClientMsgIdBecomesANewUuid)
{
    // The sender's id is needed even here: without it and without a room no private frame would be
    // built, and the dereference below would have nothing to read.
    const std::optional<Frame> a = Frame::privateMessage({}, QStringLiteral("200"), QStringLiteral("x"),
                                                         QStringLiteral("text"), {}, QStringLiteral("100"));
    const std::optional<Frame> b = Frame::groupMessage(QStringLiteral("g"), {}, QStringLiteral("x"),
                                                       QStringLiteral("text"), {});
    const QString idA = a->content.value(u"clientMsgId").toString();
    // Checking the version proves both that the text parses as a UUID and that it is a random one,
    // since a text that does not parse gives a null UUID.
    EXPECT_EQ(QUuid::fromString(idA).version(), QUuid::Random);
    // Two frames must not share an id, which a constant or cached value would cause.
    EXPECT_NE(idA, b->content.value(u"clientMsgId").toString());
}

// Four sends, of which one may raise the event: the first has a sender that reports failure, the
// second has no frame, the third succeeds with the last argument false, and the fourth succeeds
// with it true.
TEST(WsChatOutboundTest, OnlyASentMessageIsAnnounced)
{
    int announced = 0;
    // The handler refers to the local counter, so the subscription is kept in this scope next to
    // it.
    const Subscription s = eventBus().subscribe<WsSendMsgEvent>([&](const WsSendMsgEvent &) { ++announced; });
    const std::optional<Frame> frame = privateMsg("200", "x", "text");
    EXPECT_FALSE(sendChatFrame(frame, [](const Frame &) { return false; }, true));
    // The sender would report success here, so the false result can only come from the missing
    // frame.
    EXPECT_FALSE(sendChatFrame(std::nullopt, [](const Frame &) { return true; }, true));
    EXPECT_TRUE(sendChatFrame(frame, [](const Frame &) { return true; }, false));
    EXPECT_TRUE(sendChatFrame(frame, [](const Frame &) { return true; }, true));
    // Events wait in the bus's queue, so the count is read only once the queue is empty. Checking
    // earlier could miss the expected event or a surplus one.
    test::spinUntil([] { return eventBus().pendingCount() == 0; });
    EXPECT_EQ(announced, 1);
}

// 200 is c8 and 100 is 64 in hexadecimal, and joining them with the larger first gives "c864".
// Both argument orders must agree, or the two people in a chat would arrive at different rooms.
TEST(ChatChannelIdTest, PutsTheLargerIdFirstInHex)
{
    EXPECT_EQ(createChannelId(QStringLiteral("100"), QStringLiteral("200")), QStringLiteral("c864"));
    EXPECT_EQ(createChannelId(QStringLiteral("200"), QStringLiteral("100")), QStringLiteral("c864"));
    // An id that is no number gives an empty result; QString compares null and empty strings as
    // equal, so either would pass.
    EXPECT_EQ(createChannelId(QStringLiteral("support_1"), QStringLiteral("100")), QString());
}

} // namespace
} // namespace tavrin
