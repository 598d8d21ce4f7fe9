/*
 * Checks the engine's wire protocol in both directions: the exact text of what is sent, and which
 * answers are accepted or refused. Answers start from a valid sample that a case then alters, so a
 * refusal points to the rule that was broken. Decoding has three outcomes, which one helper turns
 * into text so that they fit a single table: a body, a failure the engine itself reports, and an
 * envelope that is refused.
 */
#include "app/quant/ziv/ziv_protocol.h"

#include "app/quant/ziv/ziv_call_failure.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// ok and body are plain JSON values, not a bool and an object, so that cases can pass wrong types
// such as 1 or an array.
QByteArray response(const QString &id, const JsonValue &ok, const JsonValue &body)
{
    return Json::compact(JsonObject{{QStringLiteral("format"), QStringLiteral("ziv.desktop-response")},
                                    {QStringLiteral("schema_version"), 1},
                                    {QStringLiteral("id"), id},
                                    {QStringLiteral("ok"), ok},
                                    {QStringLiteral("body"), body}});
}

// "ok: <body JSON>", or the failure's text form.
std::string decoded(QByteArrayView bytes, const QString &id)
{
    try {
        return "ok: " + Json::compact(decodeResponse(bytes, id)).toStdString();
    } catch (const ZivCallFailure &failure) {
        // The text of an engine failure also begins with "Bad state:", so this prefix is what
        // tells it from a refused envelope in the table. An exception of a type not caught here
        // escapes and fails the test.
        return "call failure " + failure.code().toStdString() + ": " + failure.toString().toStdString();
    } catch (const StateError &error) {
        return error.toString().toStdString();
    }
}

// Lists one capability more than helloParams() requires, and in another order, so accepting it
// shows that neither matters. The byte limits are texts, not numbers.
JsonObject acceptableHello()
{
    return JsonObject{
        {QStringLiteral("major"), 1},
        {QStringLiteral("minor"), 0},
        {QStringLiteral("capabilities"),
         JsonArray{QStringLiteral("chart.studies/1"), QStringLiteral("backtest.cash-long/1"),
                   QStringLiteral("desktop.exact-json/1")}},
        {QStringLiteral("max_request_bytes"), QStringLiteral("4194304")},
        {QStringLiteral("max_response_bytes"), QStringLiteral("67108864")},
        {QStringLiteral("financial_authority"), QStringLiteral("native-ledger")},
    };
}

TEST(ZivProtocolTest, RequestEnvelopeHasItsKeysInOrder)
{
    // "b" stands before "a" on purpose: the parameters must keep their insertion order and not be
    // sorted.
    const JsonObject params{{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}};
    EXPECT_EQ(Json::compact(request(QStringLiteral("desk.1"), QStringLiteral("chart.describe"), params)),
              QByteArrayLiteral("{\"format\":\"ziv.desktop-request\",\"schema_version\":1,\"id\":\"desk.1\","
                                "\"method\":\"chart.describe\",\"params\":{\"b\":2,\"a\":1}}"));
}

TEST(ZivProtocolTest, DecodesAnswersAndRefusesWrongEnvelopes)
{
    const QString id = QStringLiteral("desk.7");
    const JsonObject body{{QStringLiteral("v"), QStringLiteral("1.50")}};
    QByteArray sixKeys = response(id, true, body);
    // Inserts before the closing brace, giving a valid object with six keys where five are
    // expected.
    sixKeys.insert(sixKeys.size() - 1, ",\"extra\":1");
    const std::string refused = "Bad state: response protocol/correlation";
    struct Case {
        QByteArray bytes;
        std::string expected;
    };
    // An engine failure may lack its code or path, which then read as null. Types are strict: ok =
    // 1 is not true, version 1.0 is not 1, and a text holding "{}" is not an object body. The
    // five-element array has as many entries as an envelope has keys but is still refused. Size is
    // judged before content: the frame one byte over the limit is all spaces, yet it yields the
    // quota message and not the envelope one.
    const Case cases[] = {
        {response(id, true, body), "ok: {\"v\":\"1.50\"}"},
        {response(id, false, JsonObject{{QStringLiteral("code"), QStringLiteral("E_RANGE")},
                                        {QStringLiteral("path"), QStringLiteral("params.bars")}}),
         "call failure E_RANGE: Bad state: engine: E_RANGE at params.bars"},
        {response(id, false, JsonObject{}), "call failure null: Bad state: engine: null at null"},
        {response(id, false, JsonObject{{QStringLiteral("code"), 42}}), "call failure 42: Bad state: engine: 42 at null"},
        {sixKeys, refused},
        {response(QStringLiteral("desk.8"), true, body), refused},
        {response(id, 1, body), refused},
        {response(id, true, JsonArray{}), refused},
        {response(id, true, QStringLiteral("{}")), refused},
        {QByteArray(response(id, true, body)).replace("ziv.desktop-response", "ziv.desktop-request"), refused},
        {QByteArray(response(id, true, body)).replace("\"schema_version\":1", "\"schema_version\":2"), refused},
        {QByteArray(response(id, true, body)).replace("\"schema_version\":1", "\"schema_version\":1.0"), refused},
        {QByteArrayLiteral("[1,2,3,4,5]"), refused},
        {QByteArrayLiteral("not json"), refused},
        {QByteArrayLiteral("\"\xff\""), refused},
        {QByteArray(), "Bad state: response quota"},
        {QByteArray(kZivMaxResponseBytes + 1, ' '), "Bad state: response quota"},
    };
    // Cutting the bytes to 120 keeps the failure message readable for the oversized frame.
    for (const Case &c : cases)
        EXPECT_EQ(decoded(c.bytes, id), c.expected) << c.bytes.left(120).toStdString();
}

TEST(ZivProtocolTest, FrameDecodingIsStrict)
{
    // In order: a byte order mark before the object, a repeated key, a UTF-8 lead byte without its
    // continuation, and text after the end of the value. Here the error is a FormatException,
    // whereas decodeResponse reports unparsable bytes as a StateError.
    const char *const refusedFrames[] = {"\xef\xbb\xbf{}", "{\"a\":1,\"a\":2}", "{\"a\":\"\xc3\"}", "{} x"};
    for (const char *bytes : refusedFrames)
        EXPECT_THROW(decodeZivFrame(QByteArrayView(bytes)), FormatException) << bytes;
    EXPECT_EQ(decodeZivFrame("{\"t\":\"\xe4\xb8\xad\"}").asObject().value(u"t").asString(), QStringLiteral("中"));
}

TEST(ZivProtocolTest, HelloNeedsTheVersionCapabilitiesAndLimitsAsTexts)
{
    // The unchanged sample has to pass, or the refusals below would prove nothing about the key
    // each one changes.
    EXPECT_NO_THROW(checkHello(acceptableHello()));
    struct Case {
        const char *change;
        QString key;
        JsonValue value;
    };
    // Each row changes one key, and a null value stands for removing it. The number 1.0 is built
    // from its text so that it stays distinct from 1. The response limit of 67108865 is just one
    // above the accepted value and is still refused.
    const Case cases[] = {
        {"major 2", QStringLiteral("major"), 2},
        {"minor 1", QStringLiteral("minor"), 1},
        {"major as text", QStringLiteral("major"), QStringLiteral("1")},
        {"major 1.0", QStringLiteral("major"), *JsonNumber::fromText(u"1.0")},
        {"capability missing", QStringLiteral("capabilities"), JsonArray{QStringLiteral("desktop.exact-json/1")}},
        {"capabilities not a list", QStringLiteral("capabilities"), QStringLiteral("desktop.exact-json/1")},
        {"request limit as number", QStringLiteral("max_request_bytes"), 4194304},
        {"response limit as number", QStringLiteral("max_response_bytes"), 67108864},
        {"response limit other", QStringLiteral("max_response_bytes"), QStringLiteral("67108865")},
        {"other authority", QStringLiteral("financial_authority"), QStringLiteral("desktop")},
        {"authority missing", QStringLiteral("financial_authority"), JsonValue()},
    };
    for (const Case &c : cases) {
        // A fresh sample for each row, so that changes do not add up.
        JsonObject answer = acceptableHello();
        if (c.value.isNull())
            answer.remove(c.key);
        else
            answer.insert(c.key, c.value);
        try {
            checkHello(answer);
            // Reached only when checkHello did not throw. It records the failure without leaving
            // the loop, so the remaining rows are still tried.
            ADD_FAILURE() << c.change << " was accepted";
        } catch (const StateError &error) {
            // The message is the same whatever was wrong, so the row's label is needed to tell
            // which change failed.
            EXPECT_EQ(error.message(), QStringLiteral("incompatible engine capabilities")) << c.change;
        }
    }
}

TEST(ZivProtocolTest, HelloParamsNameTheVersionAndRequiredCapabilities)
{
    // Compares the exact text, so the order of the keys and of the required capabilities counts as
    // well.
    EXPECT_EQ(Json::compact(helloParams()),
              QByteArrayLiteral("{\"major\":1,\"minor\":0,\"required\":[\"desktop.exact-json/1\",\"backtest.cash-long/1\"]}"));
}

} // namespace
} // namespace tavrin
