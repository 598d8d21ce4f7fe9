/*
 * Checks the JSON value types through their public calls: a text goes through `parse`, is read or
 * changed as objects and arrays, and is then compared as a value or as the text Json::compact
 * writes. The cases cover sharing between copies, member order, exact equality, typed access and
 * how long parsed data stays usable. Two cases release four threads at once on one value and
 * compare addresses, since equal contents would not show that the work was done twice. Fragments,
 * values handed over as raw text, are held against the parsed form of the same text.
 */
#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace tavrin {
namespace {

// The view takes its length from the terminating null and does not own the bytes. The callers pass
// string literals, which live as long as the program.
JsonValue parse(const char *text)
{
    return Json::parse(QByteArrayView(text));
}

TEST(JsonValue, CopiesShareUntilChanged)
{
    const JsonObject original = parse(R"({"a":1,"list":[1,2,3],"b":2})").asObject();
    JsonObject copy = original;
    copy.insert(QStringLiteral("a"), JsonValue("changed"));
    copy.insert(QStringLiteral("new"), JsonValue(true));
    EXPECT_TRUE(copy.remove(u"b"));
    EXPECT_FALSE(copy.remove(u"absent"));

    // This is a copy of the nested array, so the edits below reach `copy` only through the insert
    // that puts it back.
    JsonArray list = copy.value(u"list").asArray();
    list.append(JsonValue(4));
    list.replace(0, JsonValue(nullptr));
    // The steps give [1,2,3,4], then [null,2,3,4], then [null,3,4]: index 1 is the old 2, because
    // replacing keeps the positions.
    list.removeAt(1);
    copy.insert(QStringLiteral("list"), list);

    EXPECT_EQ(Json::compact(original), R"({"a":1,"list":[1,2,3],"b":2})");
    EXPECT_EQ(Json::compact(copy), R"({"a":"changed","list":[null,3,4],"new":true})");
    // The nested array is looked at by itself too, as it was the deeper container that the edits
    // started from.
    EXPECT_EQ(Json::compact(original.value(u"list")), "[1,2,3]");
}

TEST(JsonValue, InsertKeepsPlaceAndAppendAddsAtTheEnd)
{
    // The repeated key keeps the first place and takes the last value, so this starts as z=3, a=2.
    // The inserts then add m at the end and change a where it stands.
    JsonObject object{{QStringLiteral("z"), 1}, {QStringLiteral("a"), 2}, {QStringLiteral("z"), 3}};
    object.insert(QStringLiteral("m"), 4);
    object.insert(QStringLiteral("a"), 5);
    EXPECT_EQ(object.keys(), (QStringList{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("m")}));
    EXPECT_EQ(Json::compact(object), R"({"z":3,"a":5,"m":4})");
    EXPECT_EQ(object.find(u"none"), nullptr);
    EXPECT_TRUE(object.value(u"none").isNull());
    // Keys match by exact case: "z" is a member, "Z" is not.
    EXPECT_FALSE(object.contains(u"Z"));
}

TEST(JsonValue, EqualityIsDeepAndExact)
{
    const struct {
        const char *a;
        const char *b;
        bool equal;
    } cases[] = {
        {R"({"a":[1,{"b":"x"}]})", R"( { "a" : [ 1 , { "b" : "\u0078" } ] } )", true},
        {R"({"a":1,"b":2})", R"({"b":2,"a":1})", false},
        {"1.0", "1", false},
        {"1e2", "100", false},
        {"-0", "0", false},
        {"[]", "{}", false},
        {"null", "false", false},
        {"\"1\"", "1", false},
        {"[1,2]", "[1,2,3]", false},
        {"[1.0000000000000000000000001]", "[1.0000000000000000000000001]", true},
        {"1.0000000000000000000000001", "1.0000000000000000000000002", false},
        {"1.25", "1.250", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parse(c.a) == parse(c.b), c.equal) << c.a << " vs " << c.b;

    EXPECT_EQ(parse("5"), JsonValue(5));
    EXPECT_EQ(parse("[]"), JsonValue(JsonArray()));
    // An array emptied by removal must equal one that never held anything, whatever storage it may
    // still keep.
    JsonArray grown;
    grown.append(1);
    grown.removeAt(0);
    EXPECT_EQ(grown, JsonArray());
}

TEST(JsonValue, TypedAccessFallsBackForOtherTypes)
{
    // The `to` calls give a default or the caller's fallback when the type differs, which is why
    // toBool(true) is true for 12.5. The `as` calls demand the type and throw.
    const JsonValue number = parse("12.5");
    EXPECT_TRUE(number.isNumber());
    EXPECT_FALSE(number.isInteger());
    EXPECT_EQ(number.toString(), QString());
    EXPECT_TRUE(number.toObject().isEmpty());
    EXPECT_TRUE(number.toBool(true));
    EXPECT_THROW(number.asString(), std::bad_variant_access);
    EXPECT_EQ(JsonValue(qsizetype(3)), JsonValue(3));
}


TEST(JsonValue, ParsedValuesOutliveTheirDocument)
{
    // Declared outside the block so that they are still there when `document` is destroyed at its
    // closing brace.
    JsonObject inner;
    JsonValue text;
    JsonValue number;
    QString asked;
    {
        const JsonValue document = parse(R"({"book":{"ask":[{"price":"1.25","volume":"7"}]},"id":"x-17",)"
                                         R"("big":123456789012345678901234567890})");
        inner = document.asObject().value(u"book").asObject();
        text = document.asObject().value(u"id");
        // Thirty digits do not fit a 64-bit integer or a double exactly, so the check below reads
        // the number's text.
        number = document.asObject().value(u"big");
        // The chain runs through temporaries that end with this statement; only the QString is
        // kept.
        asked = document.asObject().value(u"book").asObject().value(u"ask").asArray().at(0).asObject()
                    .value(u"volume").asString();
    }
    EXPECT_EQ(Json::compact(inner), R"({"ask":[{"price":"1.25","volume":"7"}]})");
    EXPECT_EQ(text.asString(), QStringLiteral("x-17"));
    EXPECT_EQ(number.asNumber().text(), QStringLiteral("123456789012345678901234567890"));
    EXPECT_EQ(asked, QStringLiteral("7"));
    // Changing a copy of a parsed container leaves the others as they were.
    JsonObject changed = inner;
    changed.insert(QStringLiteral("bid"), JsonArray{JsonValue("1.2")});
    EXPECT_EQ(Json::compact(inner), R"({"ask":[{"price":"1.25","volume":"7"}]})");
    EXPECT_EQ(Json::compact(changed), R"({"ask":[{"price":"1.25","volume":"7"}],"bid":["1.2"]})");
}

// Callers loop over a member they just looked up: the temporary that
// `value` gives must keep its container alive for the whole loop, for
// parsed and built objects alike.
TEST(JsonValue, ALoopOverATemporarysContainerSeesEveryElement)
{
    const JsonObject parsed = parse(R"({"sessions":[{"open":"a"},{"open":"b"}],"limits":{"x":1,"y":2}})").asObject();
    const JsonObject built{{QStringLiteral("sessions"), JsonArray{JsonObject{{QStringLiteral("open"), "a"}},
                                                                  JsonObject{{QStringLiteral("open"), "b"}}}},
                           {QStringLiteral("limits"), JsonObject{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}}}};
    for (const JsonObject *object : {&parsed, &built}) {
        QStringList opens;
        // The JsonValue from `value` is gone before the first pass in C++ before C++23, as the
        // loop holds on only to what asArray gives.
        for (const JsonValue &session : object->value(u"sessions").asArray())
            opens.append(session.asObject().value(u"open").asString());
        EXPECT_EQ(opens, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QStringList keys;
        for (const JsonMember &member : object->value(u"limits").asObject())
            keys.append(member.key);
        EXPECT_EQ(keys, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
        // The same need without a loop: the reference is used in a later statement, after the
        // temporary value has ended.
        const JsonObject &limits = object->value(u"limits").asObject();
        EXPECT_EQ(limits.size(), 2);
    }
}

TEST(JsonValue, ATextAskedForOnManyThreadsAtOnceIsMadeOnce)
{
    const JsonValue document = parse(R"({"list":["alpha-1","beta-2","gamma-3"]})");
    // Only the containers are opened here. No element's text has been asked for yet, so the first
    // request comes from the workers.
    const JsonArray list = document.asObject().value(u"list").asArray();
    constexpr int threads = 4;
    std::latch start(threads);
    // Sized before the workers start, and each worker appends only to its own inner vector, so the
    // threads share no writes here.
    std::vector<std::vector<const QString *>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Holds each worker until all four have arrived, to make their first requests overlap.
            start.arrive_and_wait();
            for (const JsonValue &element : list)
                seen[std::size_t(t)].push_back(&element.asString());
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    // These compare pointers, so equality means that all threads were given the very same QString
    // for each element. Reading `seen` is sound only after the joins above.
    for (int t = 1; t < threads; ++t)
        EXPECT_EQ(seen[std::size_t(t)], seen[0]);
    EXPECT_EQ(*seen[0][2], QStringLiteral("gamma-3"));
}

TEST(JsonValue, ParsedAndBuiltTextsCompareByTheirCharacters)
{
    const JsonValue parsed = parse(R"(["same","other"])");
    // Both operand orders are checked, since a parsed text and a built one may be held in
    // different forms.
    EXPECT_EQ(parsed.asArray().at(0), JsonValue("same"));
    EXPECT_EQ(JsonValue("same"), parsed.asArray().at(0));
    EXPECT_NE(parsed.asArray().at(1), JsonValue("same"));
    EXPECT_EQ(parsed, parse(R"(["same","other"])"));
    EXPECT_NE(parsed, parse(R"(["same","others"])"));
}

// A value handed over as its text reads, compares and writes (through the
// general writers) as the parsed text would, whatever its type; only the
// writer of its form takes the bytes, which stay exactly as given.
TEST(JsonValue, AFragmentIsTheValueItsTextHolds)
{
    // The texts include members out of alphabetical order, a trailing zero, an escape and outer
    // spaces, so that any tidying of the input would show.
    for (const char *text : {R"({"b":[1,"x"],"a":{"c":null}})", R"([true,2.50,"\u00e9"])", R"("plain")", "-12", "false",
                             "null", " {\"spaced\": 1} "}) {
        SCOPED_TRACE(text);
        const JsonValue parsed = parse(text);
        const JsonValue fragment = JsonFragment(QByteArray(text));
        EXPECT_EQ(fragment.type(), parsed.type());
        EXPECT_EQ(fragment, parsed);
        EXPECT_EQ(parsed, fragment);
        EXPECT_EQ(Json::compact(fragment), Json::compact(parsed));
        // Asserted rather than expected because the next check dereferences the pointer.
        ASSERT_NE(fragment.fragmentText(), nullptr);
        EXPECT_EQ(*fragment.fragmentText(), QByteArray(text));
        EXPECT_EQ(parsed.fragmentText(), nullptr);
    }
    const JsonValue object = JsonFragment(QByteArrayLiteral(R"({"n":7,"s":"t","l":[false]})"));
    EXPECT_EQ(object.asObject().value(u"n").asNumber().toInt64(), 7);
    EXPECT_EQ(object.toObject().value(u"s").toString(), QStringLiteral("t"));
    EXPECT_FALSE(object.asObject().value(u"l").asArray().at(0).asBool());
    // An object asked for as an array falls back to an empty one, as with a parsed value.
    EXPECT_TRUE(object.toArray().isEmpty());
    EXPECT_NE(object, JsonValue(JsonFragment(QByteArrayLiteral(R"({"n":8,"s":"t","l":[false]})"))));
    // Two texts of one value are equal values.
    EXPECT_EQ(JsonValue(JsonFragment(QByteArrayLiteral(R"({"a":1})"))), JsonValue(JsonFragment(QByteArrayLiteral(R"( {"a": 1})"))));
}

TEST(JsonValue, AFragmentReadOnManyThreadsAtOnceIsParsedOnce)
{
    // Nothing reads the fragment before the threads do, so its first parse is the one they compete
    // for.
    const JsonValue fragment = JsonFragment(QByteArrayLiteral(R"({"list":["alpha-1","beta-2"]})"));
    constexpr int threads = 4;
    std::latch start(threads);
    std::vector<const JsonObject *> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            start.arrive_and_wait();
            // Keeps the address of the object itself; two parses would leave threads with
            // different addresses.
            seen[std::size_t(t)] = &fragment.asObject();
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    for (int t = 1; t < threads; ++t)
        EXPECT_EQ(seen[std::size_t(t)], seen[0]);
    EXPECT_EQ(seen[0]->value(u"list").asArray().at(1), JsonValue("beta-2"));
}

} // namespace
} // namespace tavrin
