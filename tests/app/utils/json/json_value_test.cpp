#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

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

    JsonArray list = copy.value(u"list").asArray();
    list.append(JsonValue(4));
    list.replace(0, JsonValue(nullptr));
    list.removeAt(1);
    copy.insert(QStringLiteral("list"), list);

    EXPECT_EQ(Json::compact(original), R"({"a":1,"list":[1,2,3],"b":2})");
    EXPECT_EQ(Json::compact(copy), R"({"a":"changed","list":[null,3,4],"new":true})");
    EXPECT_EQ(Json::compact(original.value(u"list")), "[1,2,3]");
}

TEST(JsonValue, InsertKeepsPlaceAndAppendAddsAtTheEnd)
{
    JsonObject object{{QStringLiteral("z"), 1}, {QStringLiteral("a"), 2}, {QStringLiteral("z"), 3}};
    object.insert(QStringLiteral("m"), 4);
    object.insert(QStringLiteral("a"), 5);
    EXPECT_EQ(object.keys(), (QStringList{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("m")}));
    EXPECT_EQ(Json::compact(object), R"({"z":3,"a":5,"m":4})");
    EXPECT_EQ(object.find(u"none"), nullptr);
    EXPECT_TRUE(object.value(u"none").isNull());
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
    JsonArray grown;
    grown.append(1);
    grown.removeAt(0);
    EXPECT_EQ(grown, JsonArray());
}

TEST(JsonValue, TypedAccessFallsBackForOtherTypes)
{
    const JsonValue number = parse("12.5");
    EXPECT_TRUE(number.isNumber());
    EXPECT_FALSE(number.isInteger());
    EXPECT_EQ(number.toString(), QString());
    EXPECT_TRUE(number.toObject().isEmpty());
    EXPECT_TRUE(number.toBool(true));
    EXPECT_THROW(number.asString(), std::bad_variant_access);
    EXPECT_EQ(JsonValue(qsizetype(3)), JsonValue(3));
}

} // namespace
} // namespace tavrin
