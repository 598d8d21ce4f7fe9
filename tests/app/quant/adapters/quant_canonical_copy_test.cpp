/*
 * Checks that the direct canonical copy of a JSON value gives the same value, or the same refusal
 * text, as writing the value to canonical text and decoding that text again. Both routes run
 * through one helper that turns an exception into a string, so a refusal can be compared like a
 * result. A second test looks at storage instead of values: parts already in canonical form must
 * stay shared with the input.
 */
#include "app/quant/adapters/quant_canonical_copy.h"

#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The value, or the failure's text form.
template <typename Make>
std::pair<JsonValue, QString> outcomeOf(Make make)
{
    try {
        return {make(), QString()};
    } catch (const TavrinException &error) {
        // Other exception types pass through and fail the test, so a crash in one route cannot
        // count as a matching refusal.
        return {JsonValue(), error.toString()};
    }
}

// The empty array is already one level, so the loop starts at 1: nested(1) is [] and nested(3) is
// [[[]]].
JsonValue nested(int depth)
{
    JsonValue value = JsonArray{};
    for (int i = 1; i < depth; ++i)
        value = JsonArray{value};
    return value;
}

JsonObject withKeyTwice()
{
    JsonObject map;
    map.append(u"b"_s, 1);
    map.append(u"a"_s, 2);
    map.append(u"b"_s, 3);
    return map;
}

TEST(QuantCanonicalCopy, IsWhatTheCanonicalTextReadsBackAsEvenWhereOnlyTheTextCanTell)
{
    // Key order must follow code points. U+1F600 starts with the UTF-16 unit D83D, which is below
    // FF01, yet its code point is above U+FF01, so comparing UTF-16 units would order that pair
    // the wrong way round. The integer 9007199254740992 is 2^53, one above the largest value named
    // in its case.
    const struct {
        const char *name;
        JsonValue value;
    } cases[] = {
        {"scalars", JsonArray{JsonValue(), true, false, 0, -7, u"text"_s}},
        {"keys out of order, nested", JsonObject{{u"z"_s, JsonObject{{u"y"_s, 1}, {u"b"_s, JsonArray{JsonObject{{u"d"_s, 2}, {u"c"_s, 3}}}}}},
                                                 {u"a"_s, JsonObject{{u"a"_s, 1}, {u"b"_s, 2}}}}},
        {"a key before the longer key it begins", JsonObject{{u"ab"_s, 1}, {u"a"_s, 2}, {u""_s, 3}}},
        {"keys beyond ASCII", JsonObject{{u"\u00e9"_s, 1}, {u"z"_s, 2}, {u"\uff01"_s, 3}}},
        {"a key of a pair of surrogates (another order than UTF-16's)",
         JsonObject{{u"\U0001F600"_s, 1}, {u"\uff01"_s, 2}}},
        {"a text with an unpaired surrogate", JsonArray{QString(QChar(0xd800))}},
        {"control characters and escapes", JsonObject{{u"\n\t\"\\"_s, u"\u0001\u007f\u00a0"_s}}},
        {"a negative zero", JsonArray{JsonValue(*JsonNumber::fromText(QStringView(u"-0")))}},
        {"a float", JsonObject{{u"x"_s, JsonValue(*JsonNumber::fromText(QStringView(u"1.0")))}}},
        {"an integer beyond 2^53 - 1", JsonArray{JsonValue(qint64(9007199254740992))}},
        {"a key twice", withKeyTwice()},
        {"nesting at the reader's limit", nested(kQuantJsonMaxDepth)},
        {"nesting beyond it", nested(kQuantJsonMaxDepth + 1)},
        {"a parsed document", decodeQuantJson(u"{\"b\":[1,{\"d\":\"x\",\"c\":-0}],\"a\":\"\\u00e9\"}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // When both routes refuse, both values are null and compare equal, so the comparison of
        // the refusal texts is what decides such a case.
        const auto [expected, refusal] = outcomeOf([&] { return decodeQuantJson(quantCanonical(c.value)); });
        const auto [copy, copyRefusal] = outcomeOf([&] { return quantCanonicalCopy(c.value); });
        EXPECT_EQ(copyRefusal, refusal);
        EXPECT_TRUE(copy == expected) << Json::compact(copy).constData() << " != " << Json::compact(expected).constData();
    }
}

TEST(QuantCanonicalCopy, SharesWhatIsAlreadyInCanonicalFormAndBuildsOnlyTheMapsAboveAChange)
{
    const JsonObject sorted{{u"a"_s, JsonArray{1, 2}}, {u"b"_s, JsonObject{{u"c"_s, 3}}}};
    EXPECT_TRUE(quantCanonicalCopy(sorted).isSharedWith(sorted));

    // Here "state" stands before "replay", and inside "replay" the key "b" stands before "a". The
    // top map and "replay" must therefore be rebuilt, while "history" is in order at every level
    // and keeps its storage although its place in the parent changes.
    const JsonObject history{{u"fills"_s, JsonArray{JsonObject{{u"id"_s, 1}}}}, {u"orders"_s, JsonArray{}}};
    const JsonObject outOfOrder{{u"state"_s, history}, {u"replay"_s, JsonObject{{u"b"_s, 1}, {u"a"_s, 2}}}};
    const JsonObject copy = quantCanonicalCopy(outOfOrder);
    EXPECT_EQ(copy.begin()->key, u"replay"_s);
    EXPECT_TRUE(copy.value(u"state").asObject().isSharedWith(history));
    EXPECT_FALSE(copy.value(u"replay").asObject().isSharedWith(outOfOrder.value(u"replay").asObject()));
}

} // namespace
} // namespace tavrin
