/*
 * Pins down how loosely typed chat frames are read: which values name a message type, which key
 * wins when several are present, and how send times are told apart. The frames are JSON literals
 * passed through WsChatContent::fromEnvelope, with no socket or store involved. Values that cannot
 * be read mostly count as missing, but a send time out of range throws.
 */
#include "app/dataSdk/ws/chat/social_ws_chat_protocol.h"
#include "app/dataSdk/ws/chat/ws_chat_content.h"
#include "app/utils/errors/exceptions.h"
#include "support/json_literals.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::json;

WsChatContent read(const char *frame)
{
    return WsChatContent::fromEnvelope(json(frame).asObject());
}

TEST(SocialWsChatProtocolTest, ParsesCodesNumbersAndNames)
{
    struct Case {
        const char *value;
        std::optional<int> code;
    };
    // Numbers lose their fraction, and names match regardless of case, outer spaces and the choice
    // of dash or space: " Audio " is read as "audio" and gives 12. An empty pair of braces means
    // no code.
    const Case cases[] = {
        {"12", 12},           {"12.7", 12},        {R"("12")", 12},        {R"("voice")", 12},
        {R"("audio")", 12},   {R"(" Audio ")", 12}, {R"("private-card")", 14}, {R"("Private Card")", 14},
        {R"("READ")", 21},    {R"("IMAGES")", {}}, {"true", {}},           {R"("")", {}},
        {"null", {}},         {"[11]", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SocialWsChatProtocol::parseMsgType(json(c.value)), c.code) << c.value;
}

TEST(WsChatContentTest, ContentKeysWinOverFrameKeysAndABodyObjectWinsOverBoth)
{
    // The content is a JSON text whose message is again a JSON text, hence the double escaping.
    // The room is r1 in the content and r2 in the inner object, and the inner one wins.
    const WsChatContent c = read(
        R"({"msgId":"9","fromUserId":"200","timestamp":"1","content":"{\"roomId\":\"r1\",\"recordId\":\"7\",)"
        R"(\"sendUserId\":\"300\",\"message\":\"{\\\"url\\\":\\\"https://x\\\",\\\"roomId\\\":\\\"r2\\\"}\"}"})");
    EXPECT_EQ(c.roomId, QStringLiteral("r2"));
    EXPECT_EQ(c.messageId, QStringLiteral("9"));   // the frame's msgId comes before recordId
    EXPECT_EQ(c.senderId, QStringLiteral("200")); // and fromUserId before sendUserId
    EXPECT_TRUE(c.raw.contains(u"url"));
    EXPECT_EQ(c.displayMessage(), QStringLiteral(R"({"url":"https://x","roomId":"r2"})"));
    EXPECT_TRUE(c.attachments.isEmpty());
}

TEST(WsChatContentTest, ReadsAliasesLenientlyAndCountsEmptyTextsAsMissing)
{
    const WsChatContent c = read(
        R"({"content":{"conversation_id":42,"message":{"a":1},"text":"plain","client_msg_id":"",)"
        R"("localMsgId":"L1","reply_to":5,"toUserId":"300","unreadCount":"0x2","chatMessageType":3.9,)"
        R"("session_id":"s","attachments":[1,{"cover":"","thumbnailUrl":"https://t","width":null},{"width":5}]}})");
    EXPECT_EQ(c.roomId, QStringLiteral("42"));
    EXPECT_EQ(c.text, std::nullopt); // the first present text key holds an object
    EXPECT_EQ(c.clientMsgId, std::nullopt); // the first present key is empty: later keys are not tried
    EXPECT_EQ(c.replyTo, QStringLiteral("5"));
    EXPECT_EQ(c.targetUserId, QStringLiteral("300"));
    // The text "0x2" is read as hexadecimal, and 3.9 below is cut to 3, not rounded.
    EXPECT_EQ(c.unreadCount, 2);
    EXPECT_EQ(c.chatMsgType, 3);
    EXPECT_EQ(c.sessionId, QStringLiteral("s"));
    // The list has three entries; the bare number 1 is no object and is left out.
    ASSERT_EQ(c.attachments.size(), 2);
    // An empty cover does not end this search, so the thumbnail is taken, unlike the null width
    // below.
    EXPECT_EQ(c.coverUrl(), QStringLiteral("https://t"));
    EXPECT_EQ(c.width(), 0); // the first attachment's null width ends the search
    EXPECT_EQ(c.height(), 0);
    EXPECT_EQ(c.displayMessage(), QString());
}

TEST(WsChatContentTest, APlainTextContentIsTheMessage)
{
    // Content that is no JSON object has no keys of its own, so the width comes from the frame,
    // here as a text.
    const WsChatContent c = read(R"({"content":"just words","width":"12"})");
    EXPECT_EQ(c.text, QStringLiteral("just words"));
    EXPECT_EQ(c.roomId, std::nullopt);
    EXPECT_EQ(c.width(), 12);
}

TEST(WsChatContentTest, SendTimesCountSecondsUpToTenDigitsElseMillisecondsOrIso)
{
    struct Case {
        const char *value;
        std::optional<qint64> ms;
    };
    // The digit count decides: 9999999999 has ten digits and is multiplied by 1000, while
    // 10000000000 has eleven and is kept as milliseconds. The two ISO texts name the same instant,
    // as 05:04:05 at +02:00 is 03:04:05 UTC.
    const Case cases[] = {
        {"9999999999", 9999999999000LL},
        {"10000000000", 10000000000LL},
        {R"("1700000000")", 1700000000000LL},
        {"1700000000.9", 1700000000000LL},
        {R"("2024-01-02T03:04:05Z")", 1704164645000LL},
        {R"("2024-01-02T05:04:05+02:00")", 1704164645000LL},
        {R"("")", {}},
        {R"("soon")", {}},
        {"true", {}},
    };
    for (const Case &c : cases) {
        // The bytes need a named variable because QByteArrayView does not own what it points to.
        const QByteArray frame = QByteArray(R"({"content":{"sendTime":)") + c.value + "}}";
        const WsChatContent content = WsChatContent::fromEnvelope(Json::parse(QByteArrayView(frame)).asObject());
        EXPECT_EQ(content.sendTime ? std::optional<qint64>(content.sendTime->toMSecsSinceEpoch()) : std::nullopt, c.ms)
            << c.value;
    }
    // A number too large for a date is an error, whereas a text such as "soon" merely leaves the
    // time unset.
    EXPECT_THROW(read(R"({"content":{"sendTime":9000000000000000}})"), FormatException);
}

} // namespace
} // namespace tavrin
