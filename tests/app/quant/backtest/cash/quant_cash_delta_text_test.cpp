/*
 * Holds the writer that appends a cash state delta straight as text to the slower route of
 * building the delta map and writing it canonically. The map route is the reference: both get the
 * same pair of states and must give the same bytes and, in the first test, the same refusal. That
 * test varies the last bar of an ordinary move from one revision to the next, the second the shape
 * of the state around it.
 */
#include "app/quant/backtest/cash/delta/quant_cash_delta_text.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/json/json_parser.h"

#include "cash_book_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace cashtest;

// Two of these states differ in revision, bar_index and, if given another bar, last_bar, while
// cash, orders and fills stay equal. That is the plain move the tests start from. One number
// serves as both revision and bar index.
JsonObject movedState(qint64 revision, const JsonValue &lastBar)
{
    return {{QStringLiteral("format"), "tavrin.quant.cash-market/1"},
            {QStringLiteral("revision"), revision},
            {QStringLiteral("cash"), "100"},
            {QStringLiteral("orders"), JsonArray()},
            {QStringLiteral("fills"), JsonArray()},
            {QStringLiteral("bar_index"), revision},
            {QStringLiteral("last_bar"), lastBar}};
}

// A bar map as the text gives it, parsed (its texts are the parse's views
// of the bytes) or built (its texts are strings).
JsonValue barOf(const char *text, bool parsed)
{
    // The parsed value refers to these bytes, so the text has to outlive it. The callers pass
    // string literals, which last for the whole program.
    const JsonValue value = Json::parse(QByteArrayView(text));
    // A value that is no map has no members to rebuild, so the "not a map" and "a text" cases run
    // on the parsed value both times.
    if (parsed || !value.isObject())
        return value;
    JsonObject built;
    // Appending keeps the members in the order of the text. Only texts at the top level are turned
    // into strings; nested arrays and maps are carried over as parsed.
    for (const JsonMember &member : value.asObject())
        built.append(member.key, member.value.isString() ? JsonValue(member.value.asString()) : member.value);
    return built;
}

// The delta of a move written straight is the delta map's canonical text,
// whatever the values it meets; a value the canonical writer refuses is
// refused with its message and leaves the text as it was.
TEST(QuantCashDeltaText, WritesTheDeltaMapsCanonicalText)
{
    // The keys are deliberately not in alphabetical order, so canonical output needs them
    // rearranged. This bar is also the previous state's bar in each case, which makes "a bar" a
    // move whose last_bar has not changed in value.
    const char *bar = R"({"instrument_id":"BTCUSDT","timeframe":"1m","open_time":"2024-01-01T00:00:00Z",
        "close_time":"2024-01-01T00:01:00Z","open":"1","high":"2","low":"0.5","close":"1.5","is_warmup":false})";
    // The cases depart from the nine-key bar one way at a time. "A key missing" still has nine
    // keys, with volume in place of is_warmup, so counting keys is not enough to recognise a bar.
    // "Other values" has the right keys with unexpected types. The integer out of range is 2^53,
    // one more than the magnitude of the close_time in "other values".
    const struct {
        const char *name;
        const char *lastBar;
    } cases[] = {
        {"a bar", bar},
        {"a bar in the canonical order", R"({"close":"1.5","close_time":"b","high":"2","instrument_id":"X",
            "is_warmup":true,"low":"0.5","open":"1","open_time":"a","timeframe":"1m"})"},
        {"texts to escape", R"({"instrument_id":"B\"T\\C","timeframe":"分","open_time":"\u0001","close_time":"\u007f",
            "open":"é","high":"2","low":"0.5","close":"1.5","is_warmup":false})"},
        {"a tenth key", R"({"instrument_id":"B","timeframe":"1m","open_time":"a","close_time":"b","open":"1",
            "high":"2","low":"0.5","close":"1.5","is_warmup":false,"extra":1})"},
        {"a key missing", R"({"instrument_id":"B","timeframe":"1m","open_time":"a","close_time":"b","open":"1",
            "high":"2","low":"0.5","close":"1.5","volume":"1"})"},
        {"other values", R"({"instrument_id":null,"timeframe":[1,{"b":2,"a":1}],"open_time":{"z":1,"y":"x"},
            "close_time":-9007199254740991,"open":0,"high":true,"low":"","close":"1.5","is_warmup":false})"},
        {"a float", R"({"instrument_id":"B","timeframe":"1m","open_time":"a","close_time":"b","open":1.5,
            "high":"2","low":"0.5","close":"1.5","is_warmup":false})"},
        {"an integer out of range", R"({"instrument_id":"B","timeframe":"1m","open_time":"a","close_time":"b",
            "open":9007199254740992,"high":"2","low":"0.5","close":"1.5","is_warmup":false})"},
        {"not a map", R"(["a"])"},
        {"a text", R"("bar")"},
    };
    for (const auto &c : cases) {
        // Both forms are needed because equal texts can be stored in two ways, and the output must
        // not depend on which one the state holds.
        for (const bool parsed : {true, false}) {
            const std::string name = std::string(c.name) + (parsed ? ", parsed" : ", built");
            const JsonObject previous = movedState(4, barOf(bar, true));
            const JsonObject next = movedState(5, barOf(c.lastBar, parsed));
            // Both buffers start with the same content, so a writer that replaces instead of
            // appending, or leaves part of its output behind after a refusal, differs from the
            // other.
            QByteArray mapText = "before";
            QByteArray text = "before";
            const std::string mapOutcome = outcome([&] { quantAppendCanonicalUtf8(mapText, quantCashDelta(previous, next)); });
            const std::string textOutcome = outcome([&] { quantAppendCashDeltaText(text, previous, next); });
            // The outcome is compared before the text, so a refusal by one route alone shows up as
            // a differing message and not merely as missing bytes.
            EXPECT_EQ(textOutcome, mapOutcome) << name;
            EXPECT_EQ(text.toStdString(), mapText.toStdString()) << name;
        }
    }
}

// Deltas that are no move (a history patched, a key added or removed, a
// key twice) are the delta map's text as well.
TEST(QuantCashDeltaText, WritesOtherDeltasAsTheMapsText)
{
    const JsonObject base = movedState(4, "bar");
    JsonObject twice = movedState(5, "bar");
    // append adds a second cash member beside the first, where insert would have replaced it. The
    // state then holds both "100" and "7" under one key.
    twice.append(QStringLiteral("cash"), "7");
    const struct {
        const char *name;
        JsonObject next;
    } cases[] = {
        {"a fill", [&] {
             JsonObject s = movedState(5, "bar");
             // insert replaces the empty fills array, so the history grows by one entry between
             // the two states.
             s.insert(QStringLiteral("fills"), JsonArray{JsonObject{{QStringLiteral("order_id"), "order:1"}}});
             return s;
         }()},
        {"a key added", [&] {
             JsonObject s = movedState(5, "bar");
             s.insert(QStringLiteral("closed"), true);
             return s;
         }()},
        {"a key removed", [&] {
             JsonObject s = movedState(5, "bar");
             s.remove(QStringLiteral("last_bar"));
             return s;
         }()},
        {"the format changed", [&] {
             JsonObject a = movedState(5, "bar");
             a.insert(QStringLiteral("format"), "x");
             return a;
         }()},
        {"a key twice", twice},
        {"nothing changed", base},
    };
    // Each next state is compared with the same base at revision 4. In "nothing changed" the base
    // is set against itself, so not even the revision moves.
    for (const auto &c : cases) {
        QByteArray text;
        quantAppendCashDeltaText(text, base, c.next);
        // No refusal is expected here, so neither call is wrapped in outcome and an exception
        // fails the test.
        EXPECT_EQ(text.toStdString(), quantCanonicalUtf8(quantCashDelta(base, c.next)).toStdString()) << c.name;
    }
}

} // namespace
} // namespace tavrin
