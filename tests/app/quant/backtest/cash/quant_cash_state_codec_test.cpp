#include "app/quant/backtest/cash/delta/quant_cash_delta_text.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/errors/exceptions.h"

#include "cash_book_fixture.h"
#include "cash_state_delta_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using namespace cashtest;

const QString kDeltaFormat = QStringLiteral("tavrin.quant.cash-state-delta/1");

// A minimal state of the market model at a revision with fills 0..n-1.
JsonObject state(qint64 revision, int fills = 0, const char *cash = "100")
{
    JsonArray list;
    for (int i = 0; i < fills; ++i)
        list.append(JsonObject{{QStringLiteral("order_id"), QStringLiteral("order:%1").arg(i + 1)}});
    return {{QStringLiteral("format"), "tavrin.quant.cash-market/1"}, {QStringLiteral("revision"), revision},
            {QStringLiteral("cash"), cash},                           {QStringLiteral("orders"), JsonArray()},
            {QStringLiteral("fills"), list}};
}

// Decodes the stored states one by one; the outcome of the last.
std::string decoded(QuantCashStateCodec &codec, const std::vector<JsonValue> &stored)
{
    std::string result = "ok";
    for (const JsonValue &value : stored) {
        try {
            codec.transform(batch(1, JsonArray{initializedEvent(value)}));
        } catch (const FormatException &e) {
            result = e.message().toStdString();
        }
    }
    return result;
}

std::string decoded(const std::vector<JsonValue> &stored)
{
    QuantCashStateCodec codec;
    return decoded(codec, stored);
}

JsonObject edited(JsonObject map, const std::function<void(JsonObject &)> &edit)
{
    edit(map);
    return map;
}

// Edits the "delta" map of an envelope.
JsonObject deltaEdited(JsonObject envelope, const std::function<void(JsonObject &)> &edit)
{
    JsonObject d = envelope.value(QStringLiteral("delta")).asObject();
    edit(d);
    envelope.insert(QStringLiteral("delta"), d);
    return envelope;
}

JsonObject historyPatch(qint64 length, JsonArray changes)
{
    return {{QStringLiteral("length"), length}, {QStringLiteral("changes"), changes}};
}

JsonObject withFillsPatch(const JsonObject &envelope, const JsonObject &patch)
{
    return deltaEdited(envelope, [&](JsonObject &d) {
        d.insert(QStringLiteral("histories"), JsonObject{{QStringLiteral("fills"), patch}});
    });
}

JsonObject entry(int n)
{
    return JsonObject{{QStringLiteral("order_id"), QStringLiteral("order:%1").arg(n)}};
}

TEST(QuantCashStateCodec, CheckpointsEvery256Revisions)
{
    QuantCashStateCodec codec;
    std::vector<JsonValue> stored{checkpoint(state(0))};
    for (qint64 r = 1; r < 256; ++r)
        stored.push_back(delta(state(r - 1), state(r)));
    stored.push_back(checkpoint(state(256)));
    EXPECT_EQ(decoded(codec, stored), "ok");
    EXPECT_EQ(codec.lastState()->value(QStringLiteral("revision")), JsonValue(256));

    stored.back() = delta(state(255), state(256));
    EXPECT_EQ(decoded(stored), "Invalid cash storage delta boundary");
    EXPECT_EQ(decoded({checkpoint(state(41)), delta(state(41), state(42))}), "ok"); // any first revision
}

TEST(QuantCashStateCodec, DeltaChainRefusals)
{
    const JsonObject c0 = checkpoint(state(0));
    const JsonObject d1 = delta(state(0), state(1, 0, "90"));
    const struct {
        const char *name;
        std::vector<JsonValue> stored;
        const char *expected;
    } cases[] = {
        {"delta first", {d1}, "Invalid cash storage delta boundary"},
        {"delta after a whole state", {c0, state(0), d1}, "Invalid cash storage delta boundary"},
        {"delta skipping a revision", {c0, delta(state(1), state(2))}, "Invalid cash storage delta boundary"},
        {"base revision off", {c0, deltaEdited(d1, [](JsonObject &d) { d.insert(QStringLiteral("base_revision"), 5); })},
         "Invalid cash storage delta"},
        {"fifth delta key", {c0, deltaEdited(d1, [](JsonObject &d) { d.insert(QStringLiteral("x"), 1); })},
         "Invalid cash storage delta"},
        {"remove not a list", {c0, deltaEdited(d1, [](JsonObject &d) { d.insert(QStringLiteral("remove"), "cash"); })},
         "Invalid cash storage delta"},
        {"checkpoint skipping", {c0, checkpoint(state(2))}, "Cash checkpoint revision mismatch"},
        {"checkpoint revision differs",
         {edited(c0, [](JsonObject &e) { e.insert(QStringLiteral("revision"), 3); })},
         "Cash checkpoint revision mismatch"},
        {"checkpoint with a fourth key", {edited(c0, [](JsonObject &e) { e.insert(QStringLiteral("x"), 1); })},
         "Invalid cash storage checkpoint"},
        {"checkpoint not a map", {edited(c0, [](JsonObject &e) { e.insert(QStringLiteral("checkpoint"), 1); })},
         "Invalid cash storage checkpoint"},
        {"negative revision", {edited(c0, [](JsonObject &e) { e.insert(QStringLiteral("revision"), -1); })},
         "Invalid cash storage integer"},
        {"checkpoint of another format", {checkpoint(with(state(0), QStringLiteral("format"), "x"))},
         "Invalid cash checkpoint model"},
        {"checkpoint without fills", {checkpoint(without(state(0), QStringLiteral("fills")))},
         "Invalid cash checkpoint history"},
        {"set with fills",
         {c0, deltaEdited(d1, [](JsonObject &d) {
              d.insert(QStringLiteral("set"), with(d.value(QStringLiteral("set")).asObject(), QStringLiteral("fills"),
                                                   JsonArray()));
          })},
         "Invalid cash storage fields"},
        {"set without revision",
         {c0, deltaEdited(d1, [](JsonObject &d) {
              d.insert(QStringLiteral("set"), without(d.value(QStringLiteral("set")).asObject(), QStringLiteral("revision")));
          })},
         "Invalid cash storage fields"},
        {"remove of a missing key",
         {c0, deltaEdited(d1, [](JsonObject &d) { d.insert(QStringLiteral("remove"), JsonArray{"nothing"}); })},
         "Invalid cash storage fields"},
        {"remove twice",
         {c0, deltaEdited(d1, [](JsonObject &d) { d.insert(QStringLiteral("remove"), JsonArray{"orders", "orders"}); })},
         "Invalid cash storage fields"},
        {"remove of a set key",
         {c0, deltaEdited(d1, [](JsonObject &d) { d.insert(QStringLiteral("remove"), JsonArray{"cash"}); })},
         "Invalid cash storage fields"},
        {"history of another field",
         {c0, deltaEdited(d1, [](JsonObject &d) {
              d.insert(QStringLiteral("histories"), JsonObject{{QStringLiteral("groups"), historyPatch(0, {})}});
          })},
         "Invalid cash storage fields"},
        {"float in set",
         {c0, deltaEdited(d1, [](JsonObject &d) {
              d.insert(QStringLiteral("set"), with(d.value(QStringLiteral("set")).asObject(), QStringLiteral("cash"),
                                                   json("1.5")));
          })},
         "Persistent values must be interoperable JSON without floats"},
        {"removed format", {c0, deltaEdited(d1, [](JsonObject &d) { d.insert(QStringLiteral("remove"), JsonArray{"format"}); })},
         "Invalid cash checkpoint model"},
        {"state not a map", {JsonValue(5)}, "Invalid cash storage checkpoint"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decoded(c.stored), c.expected) << c.name;
}

TEST(QuantCashStateCodec, HistoryPatches)
{
    const JsonObject c0 = checkpoint(state(0, 3));
    const JsonObject d1 = delta(state(0, 3), state(1, 3));
    const struct {
        const char *name;
        JsonObject patch;
        const char *expected;
        int length;
    } cases[] = {
        {"two appended", historyPatch(5, {JsonArray{3, entry(4)}, JsonArray{4, entry(5)}}), "ok", 5},
        {"one of two appended", historyPatch(5, {JsonArray{3, entry(4)}}), "Missing cash history entry", 0},
        {"shortened", historyPatch(2, {}), "ok", 2},
        {"replaced", historyPatch(3, {JsonArray{1, entry(9)}}), "ok", 3},
        {"null entry", historyPatch(3, {JsonArray{1, JsonValue()}}), "Missing cash history entry", 0},
        {"unordered", historyPatch(3, {JsonArray{2, entry(1)}, JsonArray{1, entry(1)}}), "Cash history indices unordered", 0},
        {"index twice", historyPatch(3, {JsonArray{1, entry(1)}, JsonArray{1, entry(1)}}), "Cash history indices unordered", 0},
        {"index beyond", historyPatch(3, {JsonArray{3, entry(1)}}), "Invalid cash storage integer", 0},
        {"too long", historyPatch(1001, {}), "Invalid cash storage integer", 0},
        {"change of three", historyPatch(3, {JsonArray{1, entry(1), 2}}), "Invalid cash history change", 0},
        {"change not a list", historyPatch(3, {JsonValue("x")}), "Invalid cash history change", 0},
        {"third key", with(historyPatch(3, {}), QStringLiteral("x"), 1), "Invalid cash history patch", 0},
        {"changes not a list", with(historyPatch(3, {}), QStringLiteral("changes"), 1), "Invalid cash history patch", 0},
    };
    for (const auto &c : cases) {
        QuantCashStateCodec codec;
        EXPECT_EQ(decoded(codec, {c0, withFillsPatch(d1, c.patch)}), c.expected) << c.name;
        if (std::string(c.expected) == "ok") {
            EXPECT_EQ(codec.lastState()->value(QStringLiteral("fills")).asArray().size(), c.length) << c.name;
        }
    }
    QuantCashStateCodec codec;
    ASSERT_EQ(decoded(codec, {c0, withFillsPatch(d1, historyPatch(5, {JsonArray{3, entry(4)}, JsonArray{4, entry(5)}}))}),
              "ok");
    EXPECT_EQ(codec.lastState()->value(QStringLiteral("fills")).asArray().at(4), JsonValue(entry(5)));
    // A checkpoint of 1001 orders passes no limit.
    JsonArray many;
    for (int i = 0; i < 1001; ++i)
        many.append(entry(i));
    EXPECT_EQ(decoded({checkpoint(with(state(0), QStringLiteral("orders"), many))}), "Invalid cash checkpoint history");
}

TEST(QuantCashStateCodec, DecodedStatesShareWhatDidNotChange)
{
    QuantCashStateCodec codec;
    const JsonObject s0 = state(0, 2);
    const JsonObject s1 = with(state(1, 3), QStringLiteral("extra"), JsonObject{{QStringLiteral("a"), 1}});
    const JsonObject s2 = with(s1, QStringLiteral("revision"), 2);
    const JsonObject out = codec.transform(
        batch(1, JsonArray{initializedEvent(checkpoint(s0)), transactionEvent(barOp(JsonObject{}), delta(s0, s1)),
                           transactionEvent(barOp(JsonObject{}), delta(s1, s2)), JsonObject{{QStringLiteral("kind"), "note"}}}));
    const JsonArray events = out.value(QStringLiteral("events")).asArray();
    ASSERT_EQ(events.size(), 4);
    const JsonObject d0 = events.at(0).asObject().value(QStringLiteral("state")).asObject();
    const JsonObject d1 = events.at(1).asObject().value(QStringLiteral("proposal")).asObject().value(QStringLiteral("state")).asObject();
    const JsonObject d2 = events.at(2).asObject().value(QStringLiteral("proposal")).asObject().value(QStringLiteral("state")).asObject();
    EXPECT_EQ(d0, s0);
    EXPECT_EQ(d1, s1);
    EXPECT_EQ(d2, s2);
    EXPECT_EQ(d1.keys(), s1.keys());
    const JsonArray f0 = d0.value(QStringLiteral("fills")).asArray();
    const JsonArray f1 = d1.value(QStringLiteral("fills")).asArray();
    EXPECT_TRUE(f1.at(0).asObject().isSharedWith(f0.at(0).asObject()));
    EXPECT_TRUE(f1.at(1).asObject().isSharedWith(f0.at(1).asObject()));
    EXPECT_TRUE(d2.value(QStringLiteral("fills")).asArray().isSharedWith(f1));
    EXPECT_TRUE(d2.value(QStringLiteral("extra")).asObject().isSharedWith(d1.value(QStringLiteral("extra")).asObject()));
    EXPECT_TRUE(d2.value(QStringLiteral("orders")).asArray().isSharedWith(d0.value(QStringLiteral("orders")).asArray()));
    EXPECT_EQ(events.at(3), JsonValue(JsonObject{{QStringLiteral("kind"), "note"}}));
    EXPECT_EQ(text(out, "batch_id"), "batch:1");
}

TEST(QuantCashStateCodec, CopiesForkAndFailedDecodes)
{
    const JsonObject whole = state(7);
    QuantCashStateCodec codec;
    const JsonObject out = codec.transform(
        batch(1, JsonArray{initializedEvent(whole), initializedEvent(checkpoint(state(0))),
                           transactionEvent(JsonObject{}, delta(state(0), state(1)))}));
    const JsonArray events = out.value(QStringLiteral("events")).asArray();
    EXPECT_TRUE(events.at(0).asObject().value(QStringLiteral("state")).asObject().isSharedWith(whole));
    JsonObject copy = events.at(2).asObject().value(QStringLiteral("proposal")).asObject().value(QStringLiteral("state")).asObject();
    copy.insert(QStringLiteral("cash"), "1");
    EXPECT_EQ(text(*codec.lastState(), "cash"), "100");

    // A fork moves on its own.
    QuantCashStateCodec fork = codec.fork();
    EXPECT_EQ(decoded(fork, {delta(state(1), state(2))}), "ok");
    EXPECT_EQ(codec.lastState()->value(QStringLiteral("revision")), JsonValue(1));
    // A failed decode leaves the codec where it was.
    EXPECT_EQ(decoded(codec, {delta(state(5), state(6))}), "Invalid cash storage delta boundary");
    EXPECT_EQ(codec.lastState()->value(QStringLiteral("revision")), JsonValue(1));
    EXPECT_EQ(decoded(codec, {delta(state(1), state(2))}), "ok");
    // A whole state breaks the chain.
    EXPECT_EQ(decoded(codec, {state(3), delta(state(2), state(3))}), "Invalid cash storage delta boundary");
    EXPECT_FALSE(codec.lastState().has_value());
}

struct StoredTextCase {
    const char *name;
    QByteArray text;
    bool refused;
};

// Each text read after before's checkpoint by its canonical text and by the
// parse of its map gives the same state or refusal, and leaves each codec
// at the same state.
void expectTextsReadAsTheirParsedMaps(const JsonObject &before, const std::vector<StoredTextCase> &cases)
{
    for (const StoredTextCase &c : cases) {
        QuantCashStateCodec byText;
        QuantCashStateCodec byMap;
        byText.decodeStoredText(quantCanonicalUtf8(checkpoint(before)));
        byMap.transform(batch(1, JsonArray{initializedEvent(checkpoint(before))}));
        std::string readByText;
        std::string readByMap;
        const std::string textOutcome =
            outcome([&] { readByText = quantCanonicalUtf8(byText.decodeStoredText(c.text)).toStdString(); });
        const std::string mapOutcome = outcome([&] {
            const JsonObject read = byMap.transform(batch(1, JsonArray{initializedEvent(Json::parse(c.text))}));
            readByMap = quantCanonicalUtf8(read.value(u"events").toArray().at(0).toObject().value(u"state")).toStdString();
        });
        EXPECT_EQ(textOutcome, mapOutcome) << c.name;
        EXPECT_EQ(textOutcome != "ok", c.refused) << c.name << ": " << textOutcome;
        EXPECT_EQ(readByText, readByMap) << c.name;
        const auto last = [](const QuantCashStateCodec &codec) {
            return codec.lastState() ? quantCanonicalUtf8(*codec.lastState()).toStdString() : std::string("none");
        };
        EXPECT_EQ(last(byText), last(byMap)) << c.name;
        // Followed without maps: the same refusal, the codec at the same
        // state.
        QuantCashStateCodec byFollow;
        byFollow.follow(batch(1, JsonArray{initializedEvent(checkpoint(before))}));
        const std::string followOutcome =
            outcome([&] { byFollow.follow(batch(1, JsonArray{initializedEvent(Json::parse(c.text))})); });
        EXPECT_EQ(followOutcome, mapOutcome) << c.name << ", followed";
        EXPECT_EQ(last(byFollow), last(byMap)) << c.name << ", followed";
        // Read in two steps, the move's frame and set first without the
        // state before: the same state or refusal again.
        QuantCashStateCodec byPrepared;
        byPrepared.decodeStoredText(quantCanonicalUtf8(checkpoint(before)));
        std::optional<QuantCashStateCodec::MovedDelta> prepared = QuantCashStateCodec::prepareStoredText(c.text);
        std::string readByPrepared;
        const std::string preparedOutcome = outcome([&] {
            const JsonObject read =
                prepared ? byPrepared.decodePrepared(std::move(*prepared)) : byPrepared.decodeStoredText(c.text);
            readByPrepared = quantCanonicalUtf8(read).toStdString();
        });
        EXPECT_EQ(preparedOutcome, mapOutcome) << c.name << ", in two steps";
        EXPECT_EQ(readByPrepared, readByMap) << c.name << ", in two steps";
        EXPECT_EQ(last(byPrepared), last(byMap)) << c.name << ", in two steps";
    }
}

// The text with its first from replaced by to.
QByteArray altered(const QByteArray &text, const char *from, const char *to)
{
    QByteArray copy = text;
    EXPECT_TRUE(copy.contains(from)) << from;
    return copy.replace(copy.indexOf(from), qsizetype(std::strlen(from)), to);
}

// A stored state read from its canonical text: a move's delta taken by
// its frame gives what the parse of the text and the stored state's
// reading give, state and refusal alike, and a refused text leaves the
// codec where it was. Each altered text is one the frame still matches
// (so the straight reading meets it) or one it must leave to the parse.
TEST(QuantCashStateCodec, AStoredTextReadsAsItsParsedMap)
{
    const JsonObject before = state(1, 1);
    QByteArray move;
    quantAppendCashDeltaText(move, before, state(2, 1, "101"));
    ASSERT_EQ(move.toStdString(), quantCanonicalUtf8(delta(before, state(2, 1, "101"))).toStdString());
    const auto edit = [&](const char *from, const char *to) { return altered(move, from, to); };
    expectTextsReadAsTheirParsedMaps(
        before, {
                    {"as written", move, false},
                    {"base revision off", edit(R"("base_revision":1)", R"("base_revision":0)"), true},
                    {"revision skipped", edit(R"("revision":2)", R"("revision":3)"), true},
                    {"set's revision differs", edit(R"("revision":2}})", R"("revision":5}})"), true},
                    {"set without the revision", edit(R"(,"revision":2}})", "}}"), true},
                    {"a float set", edit(R"("cash":"101")", R"("cash":1.5)"), true},
                    {"a history set", edit(R"("cash":"101")", R"("cash":"101","fills":[])"), true},
                    {"set not a map", edit(R"({"cash":"101","revision":2})", "[]"), true},
                    {"set unreadable", edit(R"("cash":"101")", R"("cash":)"), true},
                    {"base revision with a leading zero", edit(R"("base_revision":1)", R"("base_revision":01)"), true},
                    {"a removed key", edit(R"("remove":[])", R"("remove":["cash"])"), true},
                    {"a key removed twice", edit(R"("remove":[])", R"("remove":["cash","cash"])"), true},
                    {"spaced", edit(R"("set":{)", R"("set": {)"), false},
                    {"another format", edit("cash-state-delta/1", "cash-state-delta/2"), false},
                });
}

// A bar's move: its set read by its fixed shape straight into the state
// (its texts shared with the last bar's where they are equal) gives the
// parse's state, and a set that only nearly has that shape (each case
// below one change away from it) gives the parse's state or refusal.
TEST(QuantCashStateCodec, ABarsMoveReadByItsShapeReadsAsItsParsedMap)
{
    // Each bar opens at the last one's close time and price.
    const auto barOf = [](const char *open, const char *openTime, const char *close, const char *closeTime) {
        return JsonObject{{QStringLiteral("instrument_id"), "BTCUSDT"}, {QStringLiteral("timeframe"), "1m"},
                          {QStringLiteral("open_time"), openTime},     {QStringLiteral("close_time"), closeTime},
                          {QStringLiteral("open"), open},              {QStringLiteral("high"), "102.5"},
                          {QStringLiteral("low"), "99"},               {QStringLiteral("close"), close},
                          {QStringLiteral("is_warmup"), false}};
    };
    const auto moved = [](JsonObject base, qint64 revision, qint64 barIndex, JsonObject bar) {
        base.insert(QStringLiteral("revision"), revision);
        base.insert(QStringLiteral("bar_index"), barIndex);
        base.insert(QStringLiteral("last_bar"), bar);
        return base;
    };
    const JsonObject before =
        moved(state(1, 1), 1, 4, barOf("100", "2026-01-01T00:00:00Z", "101", "2026-01-01T00:01:00Z"));
    const JsonObject after =
        moved(state(2, 1), 2, 5, barOf("101", "2026-01-01T00:01:00Z", "100.5", "2026-01-01T00:02:00Z"));
    QByteArray move;
    quantAppendCashDeltaText(move, before, after);
    ASSERT_EQ(move.toStdString(), quantCanonicalUtf8(delta(before, after)).toStdString());
    ASSERT_TRUE(move.contains(R"("set":{"bar_index":5,"last_bar":{"close":"100.5",)")) << move.toStdString();
    const auto edit = [&](const char *from, const char *to) { return altered(move, from, to); };
    expectTextsReadAsTheirParsedMaps(
        before, {
                    {"as written", move, false},
                    {"the revision alone", move.left(move.indexOf(R"("set":{)") + 7) + R"("revision":2}},"format":"tavrin.quant.cash-state-delta/1","revision":2})", false},
                    {"without the bar index", edit(R"("bar_index":5,)", ""), false},
                    {"a null last bar and a key of its own", edit(R"("last_bar":{)", R"("last_bar":null,"x":{)"), false},
                    {"another member", edit(R"("bar_index":5,)", R"("bar_index":5,"cash":"1",)"), false},
                    {"an escaped text", edit(R"("close":"100.5")", R"("close":"100\u002e5")"), false},
                    {"an open of its own", edit(R"("open":"101")", R"("open":"100.25")"), false},
                    {"an open time of its own", edit(R"("open_time":"2026-01-01T00:01:00Z")", R"("open_time":"2026-01-01T00:00:30Z")"), false},
                    {"another instrument", edit(R"("instrument_id":"BTCUSDT")", R"("instrument_id":"ETHUSDT")"), false},
                    {"a text beyond ASCII", edit(R"("timeframe":"1m")", "\"timeframe\":\"1m\xc3\xa9\""), false},
                    {"a warm-up flag as text", edit(R"("is_warmup":false)", R"("is_warmup":"false")"), false},
                    {"a tenth bar key", edit(R"("timeframe":"1m")", R"("timeframe":"1m","volume":"1")"), false},
                    {"a negative bar index", edit(R"("bar_index":5)", R"("bar_index":-5)"), false},
                    {"a bar index of 16 digits", edit(R"("bar_index":5)", R"("bar_index":1000000000000000)"), false},
                    {"a bar index beyond 2^53", edit(R"("bar_index":5)", R"("bar_index":9007199254740993)"), true},
                    {"a float bar index", edit(R"("bar_index":5)", R"("bar_index":5.5)"), true},
                    {"set's revision differs", edit(R"("revision":2}})", R"("revision":3}})"), true},
                    {"set without the revision", edit(R"(},"revision":2}})", "}}}"), true},
                    {"base revision off", edit(R"("base_revision":1)", R"("base_revision":0)"), true},
                    {"the revision given twice", edit(R"({"bar_index":5,)", R"({"revision":2,"bar_index":5,)"), false},
                });
}

// A run of bar moves read by their text, the caller keeping every state it
// was handed or letting each go before the next: each state handed out is
// the move's state and stays so while later moves are read (the codec
// changes its own state in place only when no one else holds it).
// A state a bar moved to revision, with one fill.
JsonObject movedState(qint64 revision, const char *cash = "100")
{
    JsonObject s = state(revision, 1, cash);
    s.insert(QStringLiteral("bar_index"), revision + 3);
    s.insert(QStringLiteral("last_bar"),
             JsonObject{{QStringLiteral("close"), QString::number(100 + revision)},
                        {QStringLiteral("close_time"), QStringLiteral("2026-01-01T00:%1:00Z").arg(revision, 2, 10, QChar(u'0'))},
                        {QStringLiteral("high"), "200"},
                        {QStringLiteral("instrument_id"), "BTCUSDT"},
                        {QStringLiteral("is_warmup"), false},
                        {QStringLiteral("low"), "1"},
                        {QStringLiteral("open"), QString::number(99 + revision)},
                        {QStringLiteral("open_time"), "2026-01-01T00:00:00Z"},
                        {QStringLiteral("timeframe"), "1m"}});
    return s;
}

TEST(QuantCashStateCodec, StatesHandedOutStayAsTheyWereWhileLaterMovesAreRead)
{
    const auto at = [](qint64 revision) { return movedState(revision); };
    for (const bool keep : {false, true}) {
        QuantCashStateCodec codec;
        std::vector<JsonObject> handed{codec.decodeStoredText(quantCanonicalUtf8(checkpoint(at(1))))};
        for (qint64 revision = 2; revision <= 6; ++revision) {
            QByteArray move;
            quantAppendCashDeltaText(move, at(revision - 1), at(revision));
            JsonObject read = codec.decodeStoredText(move);
            EXPECT_EQ(quantCanonicalUtf8(read), quantCanonicalUtf8(at(revision))) << keep << ", " << revision;
            if (keep)
                handed.push_back(std::move(read));
        }
        EXPECT_EQ(quantCanonicalUtf8(*codec.lastState()), quantCanonicalUtf8(at(6))) << keep;
        for (std::size_t i = 0; i < handed.size(); ++i)
            EXPECT_EQ(quantCanonicalUtf8(handed[i]), quantCanonicalUtf8(at(qint64(i) + 1))) << keep << ", kept " << i;
    }
}

// Texts read one after another, and what the last of them gives.
struct TwoStepsCase {
    const char *name;
    std::vector<QByteArray> texts;
    const char *outcome;
};

// Reads each case's texts at once (decodeStoredState) and in two steps
// (inTwoSteps decodes a text in a codec, or gives nothing for a text it
// cannot prepare): every text gives the same outcome both ways, the last
// the case's, and the two codecs end at the same state.
void expectReadInTwoStepsAsAtOnce(
    std::span<const TwoStepsCase> cases,
    const std::function<std::optional<std::string>(QuantCashStateCodec &, const QByteArray &)> &inTwoSteps)
{
    for (const TwoStepsCase &c : cases) {
        QuantCashStateCodec atOnce;
        QuantCashStateCodec inTwo;
        std::string atOnceOutcome;
        std::string twoStepsOutcome;
        for (const QByteArray &text : c.texts) {
            atOnceOutcome = outcome([&] { atOnce.decodeStoredState(text); });
            const std::optional<std::string> read = inTwoSteps(inTwo, text);
            ASSERT_TRUE(read.has_value()) << c.name;
            twoStepsOutcome = *read;
            EXPECT_EQ(twoStepsOutcome, atOnceOutcome) << c.name;
        }
        EXPECT_EQ(twoStepsOutcome, c.outcome) << c.name;
        const auto last = [](const QuantCashStateCodec &codec) {
            return codec.lastState() ? quantCanonicalUtf8(*codec.lastState()).toStdString() : std::string("none");
        };
        EXPECT_EQ(last(inTwo), last(atOnce)) << c.name;
    }
}

// A checkpoint read in two steps, parsed and checked first without the
// state before it, gives what its text read at once gives, state and
// refusal alike (with several faults, the first in the reading's order),
// and a refused one leaves the codec where it was.
TEST(QuantCashStateCodec, ACheckpointReadInTwoStepsReadsAsItsText)
{
    const QByteArray c0 = quantCanonicalUtf8(checkpoint(state(0)));
    const QByteArray c1 = quantCanonicalUtf8(checkpoint(state(1, 2)));
    const QByteArray c2 = quantCanonicalUtf8(checkpoint(state(2)));
    const TwoStepsCase cases[] = {
        {"first", {c0}, "ok"},
        {"next", {c0, c1}, "ok"},
        {"skipping", {c0, c2}, "format: Cash checkpoint revision mismatch"},
        {"own revision", {altered(c0, R"("revision":0},)", R"("revision":3},)")}, "format: Cash checkpoint revision mismatch"},
        {"other model", {quantCanonicalUtf8(checkpoint(with(state(0), QStringLiteral("format"), "x")))},
         "format: Invalid cash checkpoint model"},
        {"without fills", {quantCanonicalUtf8(checkpoint(without(state(0), QStringLiteral("fills"))))},
         "format: Invalid cash checkpoint history"},
        {"envelope revision", {c0.chopped(2) + "-1}"}, "format: Invalid cash storage integer"},
        {"a float", {c0, altered(c1, R"("cash":"100")", R"("cash":1.5)")},
         "format: Persistent values must be interoperable JSON without floats"},
        {"a float skipping", {c0, altered(c2, R"("cash":"100")", R"("cash":1.5)")}, "format: Cash checkpoint revision mismatch"},
    };
    expectReadInTwoStepsAsAtOnce(cases, [](QuantCashStateCodec &codec, const QByteArray &text) -> std::optional<std::string> {
        std::optional<QuantCashStateCodec::PreparedCheckpoint> prepared = QuantCashStateCodec::prepareCheckpointText(text);
        if (!prepared)
            return std::nullopt;
        return outcome([&] { codec.decodePreparedCheckpoint(std::move(*prepared)); });
    });
    // Any other text is left to the reading at once.
    QByteArray move;
    quantAppendCashDeltaText(move, state(0), state(1));
    EXPECT_FALSE(QuantCashStateCodec::prepareCheckpointText(move).has_value());
    EXPECT_FALSE(QuantCashStateCodec::prepareCheckpointText(quantCanonicalUtf8(state(0))).has_value());
}

// A delta that a bar's move's frame does not take (a fill appended, a
// history patched out of order, a list removed) read in two steps, its
// parse apart, reads as it does at once: the same state, the same refusal.
TEST(QuantCashStateCodec, AnyOtherDeltaReadInTwoStepsReadsAsItsText)
{
    const QByteArray c0 = quantCanonicalUtf8(checkpoint(state(0)));
    const QByteArray filled = quantCanonicalUtf8(delta(state(0), state(1, 1, "90")));
    const QByteArray refilled = quantCanonicalUtf8(delta(state(1, 1, "90"), state(2, 3, "80")));
    const QByteArray removed = quantCanonicalUtf8(delta(state(0), without(state(1), QStringLiteral("orders"))));
    const TwoStepsCase cases[] = {
        {"a fill", {c0, filled}, "ok"},
        {"two more", {c0, filled, refilled}, "ok"},
        {"a list removed", {c0, removed}, "format: Invalid cash storage fields"},
        {"skipping", {c0, refilled}, "format: Invalid cash storage delta boundary"},
        {"unordered", {c0, filled, altered(refilled, R"([[1,)", R"([[2,)")}, "format: Cash history indices unordered"},
    };
    // The checkpoint each case starts from is read in its own two steps.
    expectReadInTwoStepsAsAtOnce(cases, [](QuantCashStateCodec &codec, const QByteArray &text) -> std::optional<std::string> {
        if (std::optional<QuantCashStateCodec::PreparedCheckpoint> checkpoint = QuantCashStateCodec::prepareCheckpointText(text))
            return outcome([&] { codec.decodePreparedCheckpoint(std::move(*checkpoint)); });
        const std::optional<JsonValue> prepared = QuantCashStateCodec::prepareDeltaText(text);
        if (!prepared)
            return std::nullopt;
        return outcome([&] { codec.decodePreparedDelta(*prepared); });
    });
    // A bar's move is prepareStoredText's, and a text that does not parse
    // is left to the reading at once, which refuses it.
    QByteArray move;
    quantAppendCashDeltaText(move, state(0), state(1));
    EXPECT_FALSE(QuantCashStateCodec::prepareDeltaText(move).has_value());
    EXPECT_FALSE(QuantCashStateCodec::prepareDeltaText(filled.chopped(1)).has_value());
}

// A bar's move is handed out as a typed state: the members it did not move
// are the very block of the state before, its bar is the stored text as it
// stands, and its map, written when asked, is the move's state. A move
// that changes any other member (here the cash) is read through the
// general path into the same map.
TEST(QuantCashStateCodec, ABarsMoveIsHandedOutTypedSharingWhatItDidNotMove)
{
    using F = QuantCashStateFields;
    QuantCashStateCodec codec;
    const QuantCashDecodedState first = codec.decodeStoredState(quantCanonicalUtf8(checkpoint(movedState(1))));
    struct Case {
        const char *name;
        JsonObject next;
        bool shared;
    };
    const Case cases[] = {{"a bar's move", movedState(2), true}, {"the cash changed too", movedState(3, "90"), false}};
    QuantCashDecodedState before = first;
    for (const Case &c : cases) {
        QByteArray move;
        quantAppendCashDeltaText(move, before->json(), c.next);
        const QuantCashDecodedState read = codec.decodeStoredState(move);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->head().sharesSettledMembers(before->head()), c.shared) << c.name;
        EXPECT_EQ(read->head().value(F::revision), c.next.value(u"revision")) << c.name;
        const QByteArray *bar = read->head().value(F::lastBar).fragmentText();
        EXPECT_EQ(bar != nullptr, c.shared) << c.name;
        if (bar) {
            EXPECT_EQ(*bar, quantCanonicalUtf8(c.next.value(u"last_bar"))) << c.name;
        }
        EXPECT_EQ(quantCanonicalUtf8(read->json()), quantCanonicalUtf8(c.next)) << c.name;
        EXPECT_EQ(read->json().value(u"last_bar"), c.next.value(u"last_bar")) << c.name;
        EXPECT_EQ(codec.lastDecoded(), read) << c.name;
        before = read;
    }
    EXPECT_EQ(quantCanonicalUtf8(first->json()), quantCanonicalUtf8(movedState(1)));
}

// Typed states read one after another: a state its caller still holds is
// never changed by a later move, and one let go of unread is moved in place
// (the same state again), with the map of the last move either way.
TEST(QuantCashStateCodec, ATypedStateIsMovedInPlaceOnlyWhenNoOneHoldsIt)
{
    for (const bool keep : {false, true}) {
        QuantCashStateCodec codec;
        std::vector<QuantCashDecodedState> kept{codec.decodeStoredState(quantCanonicalUtf8(checkpoint(movedState(1))))};
        const QuantCashStateImage *firstMove = nullptr;
        for (qint64 revision = 2; revision <= 6; ++revision) {
            QByteArray move;
            quantAppendCashDeltaText(move, movedState(revision - 1), movedState(revision));
            std::optional<QuantCashStateCodec::MovedDelta> prepared = QuantCashStateCodec::prepareStoredText(move);
            ASSERT_TRUE(prepared) << revision;
            QuantCashDecodedState read = codec.decodePreparedState(std::move(*prepared));
            if (!firstMove)
                firstMove = read.get();
            EXPECT_EQ(read.get() == firstMove, !keep || revision == 2) << keep << ", " << revision;
            if (keep)
                kept.push_back(std::move(read));
        }
        EXPECT_EQ(quantCanonicalUtf8(*codec.lastState()), quantCanonicalUtf8(movedState(6))) << keep;
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(quantCanonicalUtf8(kept[i]->json()), quantCanonicalUtf8(movedState(qint64(i) + 1))) << keep << ", kept " << i;
    }
}

} // namespace
} // namespace tavrin
