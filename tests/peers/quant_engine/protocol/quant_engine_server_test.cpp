/*
 * Hands request bodies directly to the server in the test's own process, without pipes or length
 * headers, and mostly compares whole response envelopes. A request is built as an object, written
 * as compact JSON, answered by the server and parsed again, while the expected refusal is built
 * separately in full. Every call makes a new server, so no case depends on what an earlier one
 * left behind. The cases cover the hello handshake, the catalogue of studies with its bar limit,
 * envelopes with one faulty key, and bytes that are no JSON object.
 */
#include "quant_engine/protocol/quant_engine_server.h"

#include "peers/quant_engine/engine_test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The id is a JsonValue and not a text, and the envelope comes back as an object, so a test can
// replace or remove single keys before sending it.
JsonObject request(const JsonValue &id, const char *method, const JsonObject &params)
{
    return JsonObject{{QStringLiteral("format"), QStringLiteral("ziv.desktop-request")},
                      {QStringLiteral("schema_version"), 1},
                      {QStringLiteral("id"), id},
                      {QStringLiteral("method"), QString::fromUtf8(method)},
                      {QStringLiteral("params"), params}};
}

// The frame here is the bare body; the four length bytes belong to the pipe and are not part of
// it.
JsonObject respond(const QByteArray &frame)
{
    const JsonValue response = Json::parse(QuantEngineServer().respond(frame));
    // Not fatal, so a response of another type is reported here and then again by the caller's
    // comparison.
    EXPECT_TRUE(response.isObject());
    return response.toObject();
}

JsonObject respond(const JsonObject &envelope)
{
    return respond(Json::compact(envelope));
}

// The envelope of a refusal: exactly the five keys, the body's code and path.
JsonObject refused(const JsonValue &id, const char *code, const char *path)
{
    return JsonObject{{QStringLiteral("format"), QStringLiteral("ziv.desktop-response")},
                      {QStringLiteral("schema_version"), 1},
                      {QStringLiteral("id"), id},
                      {QStringLiteral("ok"), false},
                      {QStringLiteral("body"), test::texts({{"code", code}, {"path", path}})}};
}

// Both names must be among the capabilities the hello answer lists, or the handshake would be
// refused with missing_capability.
const JsonArray kRequired{QStringLiteral("desktop.exact-json/1"), QStringLiteral("backtest.cash-long/1")};

TEST(QuantEngineServer, HelloAnswersTheVersionCapabilitiesLimitsAsTextsAndBridge)
{
    const JsonObject hello{{QStringLiteral("major"), 1}, {QStringLiteral("minor"), 0}, {QStringLiteral("required"), kRequired}};
    const JsonObject response = respond(request(QStringLiteral("desk.1"), "hello", hello));
    // The full envelope is compared, so a capability that is added, dropped or renamed must be
    // changed here too. The version numbers are JSON numbers, but the byte limits are texts:
    // 4194304 is 4 MiB and 67108864 is 64 MiB.
    const JsonObject expected{
        {QStringLiteral("format"), QStringLiteral("ziv.desktop-response")},
        {QStringLiteral("schema_version"), 1},
        {QStringLiteral("id"), QStringLiteral("desk.1")},
        {QStringLiteral("ok"), true},
        {QStringLiteral("body"),
         JsonObject{{QStringLiteral("major"), 1},
                    {QStringLiteral("minor"), 0},
                    {QStringLiteral("capabilities"),
                     JsonArray{QStringLiteral("desktop.exact-json/1"), QStringLiteral("backtest.cash-long/1"),
                               QStringLiteral("chart.studies/1"), QStringLiteral("backtest.runs/1"),
                               QStringLiteral("signals.external-account/1"), QStringLiteral("signals.multisource/1"),
                               QStringLiteral("signals.indicators/1"), QStringLiteral("desk.order-trigger/1"), QStringLiteral("desk.short-selling/1"),
                               QStringLiteral("desk.pyramiding/1"), QStringLiteral("desk.partial-exit/1"),
                               QStringLiteral("desk.linear-margin/1"), QStringLiteral("desk.hedge-positions/1"),
                               QStringLiteral("desk.atr/1"), QStringLiteral("desk.highest/1"),
                               QStringLiteral("desk.lowest/1"), QStringLiteral("desk.scale/1"),
                               QStringLiteral("desk.account/1"), QStringLiteral("desk.position/1"),
                               QStringLiteral("desk.riskSize/1"), QStringLiteral("desk.consecutive/1"),
                               QStringLiteral("desk.condition-group/1"), QStringLiteral("desk.typed-cross/1"),
                               QStringLiteral("desk.dynamic-quantity/1"), QStringLiteral("desk.protective-exit/1"),
                               QStringLiteral("desk.cancel-orders/1"), QStringLiteral("desk.typed-function/1"),
                               QStringLiteral("desk.temporal-window/1"), QStringLiteral("desk.pending-orders/1"),
                               QStringLiteral("desk.multi-instrument/1"), QStringLiteral("desk.multi-timeframe/1"),
                               QStringLiteral("desk.asof-data/1"),
                               QStringLiteral("ziv.shared-cash-restricted-short-open/1")}},
                    {QStringLiteral("max_request_bytes"), QStringLiteral("4194304")},
                    {QStringLiteral("max_response_bytes"), QStringLiteral("67108864")},
                    {QStringLiteral("financial_authority"), QStringLiteral("native-ledger")},
                    {QStringLiteral("bridge_id"), QStringLiteral(TAVRIN_ZIV_BRIDGE_ID)}}}};
    EXPECT_EQ(response, expected);
    // The expected body is built from the same macro, so an empty id would still compare equal
    // above. This check rules that out.
    EXPECT_FALSE(QStringLiteral(TAVRIN_ZIV_BRIDGE_ID).isEmpty());
}

// Major and minor must both match exactly: 1.1 is refused just as 2.0 is. A major sent as the text
// "1" is a fault of type and not of version. The path "required.1" gives the place of the
// capability the server lacks, after a known one at place 0.
TEST(QuantEngineServer, HelloRefusesAnotherVersionOrAMissingCapability)
{
    const struct {
        JsonObject params;
        const char *code;
        const char *path;
    } cases[] = {
        {JsonObject{{QStringLiteral("major"), 2}, {QStringLiteral("minor"), 0}}, "unsupported_version", "major"},
        {JsonObject{{QStringLiteral("major"), 1}, {QStringLiteral("minor"), 1}}, "unsupported_version", "minor"},
        {JsonObject{{QStringLiteral("major"), QStringLiteral("1")}, {QStringLiteral("minor"), 0}}, "invalid_type", "major"},
        {JsonObject{{QStringLiteral("minor"), 0}}, "missing_key", "major"},
        {JsonObject{{QStringLiteral("major"), 1}, {QStringLiteral("minor"), 0},
                    {QStringLiteral("required"), JsonArray{QStringLiteral("chart.studies/1"), QStringLiteral("live.signals/1")}}},
         "missing_capability", "required.1"},
        {JsonObject{{QStringLiteral("major"), 1}, {QStringLiteral("minor"), 0}, {QStringLiteral("required"), JsonArray{3}}},
         "invalid_type", "required.0"},
        {JsonObject{{QStringLiteral("major"), 1}, {QStringLiteral("minor"), 0}, {QStringLiteral("extra"), true}},
         "unknown_key", "extra"},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(respond(request(QStringLiteral("h"), "hello", row.params)), refused(QStringLiteral("h"), row.code, row.path))
            << Json::compact(row.params).toStdString();
    }
}

TEST(QuantEngineServer, DescribeListsEveryKindWithItsDefaultsAndABarLimitThatFitsARequest)
{
    const JsonObject response = respond(request(QStringLiteral("d"), "chart.describe", {}));
    ASSERT_EQ(response.value(u"ok"), JsonValue(true));
    const JsonObject catalogue = response.value(u"body").toObject();
    // Lists of strings compare in order, so this fixes the sequence of the keys as well as their
    // names.
    EXPECT_EQ(catalogue.keys(), (QStringList{QStringLiteral("profile"), QStringLiteral("professional_profile"),
                                             QStringLiteral("max_bars"), QStringLiteral("definitions")}));
    EXPECT_EQ(catalogue.value(u"profile"), JsonValue(QStringLiteral("tavrin.indicators/3")));
    EXPECT_EQ(catalogue.value(u"professional_profile"), JsonValue(QStringLiteral("tavrin.indicators/4")));
    // Collects the kinds in catalogue order. Joined into one text, a single comparison covers
    // their number, order and exact case.
    QStringList kinds;
    for (const JsonValue &definition : catalogue.value(u"definitions").toArray())
        kinds.append(definition.toObject().value(u"kind").toString());
    EXPECT_EQ(kinds.join(u' '), QStringLiteral("macd rsi kdj WILLR cci MA BOLL ATR ADX VWAP volume"));
    // Relies on the check above, which has macd as the first kind.
    const JsonObject macd = catalogue.value(u"definitions").toArray().at(0).toObject();
    // Compared as text, so the order of the parameters and their exact spelling count: "1.0" would
    // not match "1".
    EXPECT_EQ(Json::compact(macd.value(u"parameters")),
              QByteArray(R"({"fast":"12","slow":"26","signal":"9","source":"close","oscillator_ma_type":"ema",)"
                         R"("signal_ma_type":"ema","histogram_multiplier":"1.0"})"));

    // max_bars bars of the widest record the chart writes (a 20-character
    // time, values of 33 characters), sent as one escaped JSON text inside
    // a calculate request with the legacy studies, stay within 4 MiB.
    const qint64 maxBars = catalogue.value(u"max_bars").asNumber().toInt64().value_or(0);
    // A limit that does not convert to a 64-bit integer has become 0 and stops the test here. The
    // check also rules out a limit so small that the size test below would pass without meaning.
    ASSERT_GT(maxBars, 10000);
    // One sign, 19 digits, a point and 12 decimals make the 33 characters.
    const QString value = QStringLiteral("-1000000000000000000.123456789012");
    ASSERT_EQ(value.size(), 33);
    // The time is the lowest 64-bit integer, which needs 20 characters with its sign.
    const JsonObject widest = test::bar(QStringLiteral("-9223372036854775808"), value, value, value, value, value);
    // With the keys time, open, high, low, close and volume, such a bar takes 248 bytes. Its 24
    // quotes each gain a backslash when the array is sent as a text, and a comma follows, which
    // makes 273 bytes. 4194304 / 273 leaves room for about 15,363 bars before the studies are
    // counted, so a higher max_bars or a wider record can break this test.
    JsonArray bars;
    for (qint64 i = 0; i < maxBars; ++i)
        bars.append(widest);
    JsonArray studies;
    for (int i = 0; i < 3; ++i)
        studies.append(test::study(QStringLiteral("ma") + QString::number(i), QStringLiteral("MA"),
                                   test::texts({{"type", "sma"}, {"length", "20"}, {"source", "close"}})));
    // The number of studies so far goes into the id, giving BOLL3, volume4, volume5 and so on. The
    // kind alone would repeat for the two volume studies.
    for (const char *kind : {"BOLL", "volume", "volume", "macd", "rsi", "kdj", "WILLR", "cci"})
        studies.append(test::study(QString::fromUtf8(kind) + QString::number(studies.size()), QString::fromUtf8(kind)));
    const JsonObject calculate = request(QStringLiteral("desk.999999"), "chart.calculate",
                                         JsonObject{{QStringLiteral("profile"), QStringLiteral("tavrin.indicators/4")},
                                                    {QStringLiteral("bars"), QString::fromUtf8(Json::compact(bars))},
                                                    {QStringLiteral("studies"), studies}});
    EXPECT_LE(Json::compact(calculate).size(), 4194304);
}

TEST(QuantEngineServer, RefusesUnknownMethodsAndBadEnvelopesNamingTheKey)
{
    // An unknown method is refused under its own code and with the id kept, because the envelope
    // around it is valid.
    EXPECT_EQ(respond(request(QStringLiteral("u"), "backtest.run", {})), refused(QStringLiteral("u"), "unsupported_method", "method"));
    // The path of a fault inside params starts at params itself, so it reads "kind" and not
    // "params.kind".
    EXPECT_EQ(respond(request(QStringLiteral("x"), "chart.describe", test::texts({{"kind", "MA"}}))),
              refused(QStringLiteral("x"), "unknown_key", "kind"));

    // The envelope is sound except for the removed key. Its empty params would not satisfy hello,
    // which needs a major, so the expected invalid_envelope also shows that the envelope is
    // checked before the method runs.
    const auto without = [](const char *key) {
        JsonObject envelope = request(QStringLiteral("e"), "hello", {});
        envelope.remove(QString::fromUtf8(key));
        return envelope;
    };
    // Replaces the value of a key that is there and adds one that is not, so the same helper
    // serves both the wrong values and the extra key "trace".
    const auto with = [](const char *key, JsonValue value) {
        JsonObject envelope = request(QStringLiteral("e"), "hello", {});
        envelope.insert(QString::fromUtf8(key), std::move(value));
        return envelope;
    };
    const struct {
        JsonObject envelope;
        JsonValue id;
        const char *path;
    } cases[] = {
        {without("format"), QStringLiteral("e"), "format"},
        {without("params"), QStringLiteral("e"), "params"},
        {with("format", QStringLiteral("ziv.desktop-response")), QStringLiteral("e"), "format"},
        {with("schema_version", 2), QStringLiteral("e"), "schema_version"},
        {with("schema_version", QStringLiteral("1")), QStringLiteral("e"), "schema_version"},
        {with("method", JsonValue()), QStringLiteral("e"), "method"},
        {with("params", JsonArray{}), QStringLiteral("e"), "params"},
        {with("trace", true), QStringLiteral("e"), "trace"},
        // Without a text id the refusal cannot be matched: it carries null.
        {with("id", 7), JsonValue(), "id"},
        {without("id"), JsonValue(), "id"},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(respond(row.envelope), refused(row.id, "invalid_envelope", row.path)) << Json::compact(row.envelope).toStdString();
    }
}

TEST(QuantEngineServer, AnswersFramesThatAreNoJsonObjectWithANullId)
{
    // The bytes ff fe are not valid UTF-8, and the 200 brackets are never closed. The last frame
    // begins with a readable object that has an id, yet the text after it spoils the whole frame,
    // so the id is not taken over.
    for (const QByteArray &frame : {QByteArray("{"), QByteArray("[1]"), QByteArray("\"text\""), QByteArray("\xff\xfe"),
                                    QByteArray(200, '['), QByteArray("{\"id\":\"a\"} trailing")}) {
        // Only the first 20 bytes go into the message, which keeps the long frame of brackets
        // readable.
        EXPECT_EQ(respond(frame), refused(JsonValue(), "malformed_frame", "frame")) << frame.left(20).toStdString();
    }
}

} // namespace
} // namespace tavrin
