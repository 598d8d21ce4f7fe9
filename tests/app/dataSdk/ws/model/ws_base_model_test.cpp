/*
 * Pins down the envelope that surrounds each WebSocket payload, in both directions. Reading goes
 * through fromJson with a caller-supplied function for the content, and is lenient about ids and
 * the timestamp but strict about action, msgType and content. Writing goes through toJson, where
 * the key order and the nulls are part of what is checked, and a last step feeds written output
 * back into the reader.
 */
#include "app/dataSdk/ws/model/ws_base_model.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

JsonObject parse(const char *json)
{
    return Json::parse(QByteArrayView(json)).asObject();
}

// Hands the content through untouched, so the read tests see the envelope's behaviour alone.
JsonObject identity(const JsonObject &content)
{
    return content;
}

TEST(WsBaseModelTest, ReadsTheEnvelopeLeniently)
{
    struct Row {
        const char *frame;
        const char *timestamp;
        const char *msgId;
        std::optional<QString> fromUserId;
    };
    // Ids and times are taken as text whatever their JSON kind, so 1700 reads as "1700". A missing
    // or null msgId takes the timestamp's text, and a missing timestamp is itself the text "null",
    // which is why the third row expects "null" for both. User ids differ: absent or null stays an
    // empty optional.
    const Row rows[] = {
        {R"({"action":4,"msgType":1,"timestamp":1700,"content":{}})", "1700", "1700", std::nullopt},
        {R"({"action":4,"msgType":1,"timestamp":"1700","msgId":123,"content":{}})", "1700", "123", std::nullopt},
        {R"({"action":4,"msgType":1,"msgId":null,"content":{}})", "null", "null", std::nullopt},
        {R"({"action":4,"msgType":1,"fromUserId":77,"targetUserId":null,"content":{}})", "null", "null",
         QStringLiteral("77")},
    };
    for (const Row &row : rows) {
        const auto frame = WsBaseModel<JsonObject>::fromJson(parse(row.frame), &identity);
        EXPECT_EQ(frame.action, 4) << row.frame;
        EXPECT_EQ(frame.msgType, 1) << row.frame;
        EXPECT_EQ(frame.timestamp, QString::fromUtf8(row.timestamp)) << row.frame;
        EXPECT_EQ(frame.msgId, QString::fromUtf8(row.msgId)) << row.frame;
        EXPECT_EQ(frame.fromUserId, row.fromUserId) << row.frame;
        EXPECT_EQ(frame.targetUserId, std::nullopt) << row.frame;
    }
}

TEST(WsBaseModelTest, RejectsFramesItCannotRead)
{
    // Content must be an object, and both codes must be present as JSON integers: 4.0 is refused
    // although 4 is accepted, and so is the quoted "1".
    const char *frames[] = {
        R"({"action":4,"msgType":1,"content":"text"})",
        R"({"action":4,"msgType":1,"content":null})",
        R"({"action":4,"msgType":1})",
        R"({"action":"ORDER","msgType":1,"content":{}})",
        R"({"action":4.0,"msgType":1,"content":{}})",
        R"({"action":4,"content":{}})",
        R"({"action":4,"msgType":"1","content":{}})",
    };
    for (const char *json : frames)
        EXPECT_THROW(WsBaseModel<JsonObject>::fromJson(parse(json), &identity), FormatException) << json;

    // An exception from the content function must reach the caller with its own type, not turned
    // into the FormatException used for a bad envelope.
    const auto failing = [](const JsonObject &) -> JsonObject { throw ArgumentError(QStringLiteral("no")); };
    EXPECT_THROW(WsBaseModel<JsonObject>::fromJson(parse(R"({"action":4,"msgType":1,"content":{}})"), failing),
                 ArgumentError);
}

// A minimal payload type: the envelope writes such content by calling its toJson, whereas a
// QString is written directly.
struct Ticker {
    QString name;
    JsonObject toJson() const { return JsonObject{{QStringLiteral("ticker"), name}}; }
};

TEST(WsBaseModelTest, WritesKeysInWireOrderWithNullsAndContentForms)
{
    // msgType, both user ids and the content are left unset on purpose, to show their defaults on
    // the wire: 0, null and an empty string.
    WsBaseModel<QString> keep;
    keep.action = 1;
    keep.timestamp = QStringLiteral("1700");
    keep.msgId = QStringLiteral("1700");
    EXPECT_EQ(Json::compact(keep.toJson()),
              R"({"action":1,"fromUserId":null,"targetUserId":null,"timestamp":"1700","msgType":0,"msgId":"1700","content":""})");

    WsBaseModel<Ticker> model;
    model.action = 3;
    model.msgType = 1;
    model.fromUserId = QStringLiteral("u-1");
    model.targetUserId = QStringLiteral("u-2");
    model.timestamp = QStringLiteral("5");
    model.msgId = QStringLiteral("m");
    model.content = Ticker{QStringLiteral("AAPL")};
    EXPECT_EQ(Json::compact(model.toJson()),
              R"({"action":3,"fromUserId":"u-1","targetUserId":"u-2","timestamp":"5","msgType":1,"msgId":"m","content":{"ticker":"AAPL"}})");

    // What is written reads back the same.
    const auto back = WsBaseModel<JsonObject>::fromJson(model.toJson(), &identity);
    EXPECT_EQ(back.fromUserId, model.fromUserId);
    // The content comes back as a plain JsonObject rather than a Ticker, so it is compared with
    // the JSON that the Ticker writes.
    EXPECT_EQ(back.content, model.content.toJson());
}

} // namespace
} // namespace tavrin
