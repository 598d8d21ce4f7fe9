/*
 * Runs JsonPlainReader over short texts and checks which members it gives, in what order, and
 * whether it got through the whole text. membersOf drives the reader to its end and flattens each
 * member into one line, so that expectations are plain string lists. Two tables then sort texts
 * into those the reader completes and those that stop it, first with the default form and then
 * with one that admits arrays. Each completed text also goes to Json::parse, which must accept it.
 */
#include "app/utils/json/json_plain_reader.h"

#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

// The members the reader gives, one line each, and whether it completed.
std::vector<std::string> membersOf(QByteArrayView text, bool &complete, JsonPlainReader::Form form = JsonPlainReader::Form())
{
    // Indexed by the integer value of member.kind, so the order here must follow the reader's
    // enumeration.
    static const char *const kinds[] = {"string", "number", "true", "false", "null", "object", "array"};
    std::vector<std::string> lines;
    JsonPlainReader reader(text, form);
    JsonPlainReader::Member member;
    // next() returns false both at the end and where the reader gives up. Only complete() tells
    // the two apart, and the members given before a stop stay in the list.
    while (reader.next(member)) {
        // An array element has no key, so "[]" stands in its place.
        const std::string key = member.element ? "[]" : member.key.toByteArray().toStdString();
        lines.push_back(std::to_string(member.depth) + " " + key + " " +
                        kinds[int(member.kind)] + " " + member.text.toByteArray().toStdString() +
                        (member.integer ? " integer" : ""));
    }
    complete = reader.complete();
    return lines;
}

TEST(JsonPlainReaderTest, GivesEveryMemberInTextOrderWithTheObjectOneLevelDown)
{
    bool complete = false;
    const std::vector<std::string> members =
        membersOf(R"( {"a":"x y","n":-12,"f":1.5e3,"in":{"t":true,"e":{}},"z":false,"a":null} )", complete);
    const std::vector<std::string> expected{
        "0 a string x y", "0 n number -12 integer", "0 f number 1.5e3", "0 in object {", "1 t true true",
        "1 e object {",   "0 z false false",        "0 a null null"};
    // "e" opens an object at the deepest level: reading on past it fails.
    EXPECT_FALSE(complete);
    // Only the first five lines are expected: the reader stops at "e" without giving it, so
    // nothing after "t" appears.
    EXPECT_EQ(members, std::vector<std::string>(expected.begin(), expected.begin() + 5));

    // With a number in place of the inner object the text completes. The repeated key "a" counts
    // twice among the six, since the reader reports members as they stand and merges nothing.
    EXPECT_EQ(membersOf(R"({"a":"x y","in":{"t":true,"e":1},"z":false,"a":null})", complete).size(), 6u);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(membersOf("{}", complete).empty());
    EXPECT_TRUE(complete);
}

// A text the reader completes is JSON that the parser reads; every text
// that is not JSON, and every JSON text outside the plain form, stops it.
TEST(JsonPlainReaderTest, CompletesOnlyPlainJson)
{
    struct Case {
        const char *text;
        bool plain;
    };
    const Case cases[] = {
        {R"({"a":1})", true},         {" {\t\"a\" :\n1 }\r\n", true}, {R"({"a":{}})", true},
        {R"({"":"","~\u007f":1})", false},                           {"{\"\x7f\":\"\x7f\"}", true},
        {R"({"a":0,"b":-0.0e-0})", true},
        {"", false},                  {"[]", false},                  {R"("a")", false},
        {R"({"a":[1]})", false},      {R"({"a":"\n"})", false},       {"{\"a\":\"\xc3\xa9\"}", false},
        {"{\"a\":\"\x01\"}", false},  {R"({"a":{"b":{}}})", false},   {R"({"a":1,})", false},
        {R"({"a" 1})", false},        {R"({a:1})", false},            {R"({"a":01})", false},
        {R"({"a":1.})", false},       {R"({"a":tru})", false},        {R"({"a":nulls})", false},
        {R"({"a":1}})", false},       {R"({"a":1} x)", false},        {R"({"a":1)", false},
        {R"({"a":"1)", false},        {R"({"a":1 "b":2})", false},    {R"({,"a":1})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        bool complete = false;
        membersOf(QByteArrayView(c.text), complete);
        EXPECT_EQ(complete, c.plain);
        // The check runs one way only. A text that stops the reader may still be valid JSON, such
        // as an array at the top or a string with an escape.
        if (complete) {
            EXPECT_NO_THROW(Json::parse(QByteArrayView(c.text)));
        }
    }
}

// A form with arrays gives each element in place, without a key, and
// still stops at its deepest level and at any text the parser refuses.
TEST(JsonPlainReaderTest, AFormWithArraysGivesTheirElementsDownToItsDeepestLevel)
{
    // Four levels means depths 0 to 3. In {"a":[[[1]]]} the 1 sits at depth 3 and is read; one
    // more bracket would put it at depth 4, and the reader stops.
    const JsonPlainReader::Form form{.deepest = 4, .arrays = true};
    bool complete = false;
    EXPECT_EQ(membersOf(R"({"a":[{"p":"1","q":2},[],3],"b":{"c":[]},"":[{}]})", complete, form),
              (std::vector<std::string>{"0 a array [", "1 [] object {", "2 p string 1", "2 q number 2 integer",
                                        "1 [] array [", "1 [] number 3 integer", "0 b object {", "1 c array [",
                                        "0  array [", "1 [] object {"}));
    EXPECT_TRUE(complete);

    struct Case {
        const char *text;
        bool plain;
    };
    // An empty container needs a level of its own too: in {"a":[{"b":[{}]}]} the innermost object
    // is an element at depth 3 and would open depth 4, so the text does not complete.
    const Case cases[] = {
        {R"({"a":[]})", true},          {R"({"a":[ 1 , "x" ,null]})", true}, {R"({"a":[[[1]]]})", true},
        {R"({"a":[{"b":{}}]})", true},  {R"({"a":[[[[1]]]]})", false},      {R"({"a":[{"b":[{}]}]})", false},      {R"({"a":[1,]})", false},
        {R"({"a":[,1]})", false},       {R"({"a":[1}})", false},             {R"({"a":{"b":1]})", false},
        {R"({"a":["k":1]})", false},    {R"({"a":[1 2]})", false},           {R"({"a":[1])", false},
        {R"({"a":[1]]})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // complete is shared by all rows, which works because membersOf assigns it on every call.
        membersOf(QByteArrayView(c.text), complete, form);
        EXPECT_EQ(complete, c.plain);
        if (complete) {
            EXPECT_NO_THROW(Json::parse(QByteArrayView(c.text)));
        }
    }
}

} // namespace
} // namespace tavrin
