/*
 * Checks deep comparison of parsed JSON against a table of document pairs. The caller supplies the
 * rule for numbers, so each pair is compared under two rules, by text and by value. Only rows that
 * differ in how a number is written expect different answers.
 */
#include "app/utils/json/json_deep_equal.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The strict rule: 1 and 1.0 differ because they are written differently.
bool sameText(const JsonNumber &a, const JsonNumber &b)
{
    return a == b;
}

// The lenient rule: 1e2 and 100 are the same double and therefore equal.
bool sameDouble(const JsonNumber &a, const JsonNumber &b)
{
    return a.toDouble() == b.toDouble();
}

TEST(JsonDeepEqualTest, ComparesStructureIgnoringKeyOrderWithTheCallersNumberRule)
{
    // One pair of documents with the answer expected under each rule.
    struct Row {
        const char *a;
        const char *b;
        bool byText;
        bool byValue;
    };
    const Row rows[] = {
        // Key order does not matter, at any depth; array order does.
        {R"({"a":1,"b":2})", R"({"b":2,"a":1})", true, true},
        {R"({"x":{"a":[1,{"p":null,"q":true}],"b":"t"}})", R"({"x":{"b":"t","a":[1,{"q":true,"p":null}]}})", true, true},
        {"[1,2]", "[2,1]", false, false},
        // Missing, extra or renamed keys.
        {R"({"a":1})", R"({"a":1,"b":2})", false, false},
        {R"({"a":1,"b":2})", R"({"a":1})", false, false},
        {R"({"a":null})", R"({"b":null})", false, false},
        // Number kinds are the rule's business.
        {"1", "1.0", false, true},
        {"1e2", "100", false, true},
        {"[0.5]", "[0.50]", false, true},
        {"1", "2", false, false},
        // Types never mix.
        {"1", R"("1")", false, false},
        {"0", "false", false, false},
        {"null", "false", false, false},
        {"[]", "{}", false, false},
        {R"("")", "null", false, false},
        // Scalars and empties.
        {"null", "null", true, true},
        {"true", "false", false, false},
        {R"("价/ü")", R"("价/ü")", true, true},
        {"[]", "[]", true, true},
        {"{}", "{}", true, true},
        {"[[[]]]", "[[[]], []]", false, false},
    };
    for (const Row &row : rows) {
        const JsonValue a = Json::parse(QByteArrayView(row.a));
        const JsonValue b = Json::parse(QByteArrayView(row.b));
        EXPECT_EQ(jsonDeepEqual(a, b, &sameText), row.byText) << row.a << " ~ " << row.b;
        EXPECT_EQ(jsonDeepEqual(a, b, &sameDouble), row.byValue) << row.a << " ~ " << row.b;
        // Symmetric.
        EXPECT_EQ(jsonDeepEqual(b, a, &sameDouble), row.byValue) << row.b << " ~ " << row.a;
    }
}

} // namespace
} // namespace tavrin
