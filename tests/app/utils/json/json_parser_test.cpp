/*
 * Feeds JSON text to Json::parse and holds the outcome against literal expectations: the values
 * read, the compact text written back, or the message and offset of a refusal. parseText hands a
 * string view to the parser as bytes, compactText turns a value back into text, and failureOf
 * turns a thrown FormatException into a pair that a table row can be compared with. The tests
 * share no state, so their order does not matter. The last one calls the parser directly, because
 * it reads decoded UTF-16 text, where offsets count units instead of bytes.
 */
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::string_literals;

namespace tavrin {
namespace {

JsonValue parseText(std::string_view text, const JsonParseOptions &options = {})
{
    // The view passes its own length, so a zero byte inside the text reaches the parser instead of
    // ending the input.
    return Json::parse(QByteArrayView(text.data(), qsizetype(text.size())), options);
}

std::string compactText(const JsonValue &value)
{
    return Json::compact(value).toStdString();
}

// Parses text expecting a FormatException; gives its message and offset.
std::pair<std::string, qsizetype> failureOf(std::string_view text, const JsonParseOptions &options = {})
{
    // Only FormatException is caught; any other exception leaves the helper and fails the running
    // test.
    try {
        parseText(text, options);
    } catch (const FormatException &error) {
        return {error.message().toStdString(), error.offset()};
    }
    // ADD_FAILURE does not end the test, so an empty pair is returned and a table goes on to its
    // next row.
    ADD_FAILURE() << "parsed without error: " << text;
    return {};
}

TEST(JsonParser, RoundTripsCompactTextExactly)
{
    // The cases are already in compact form, so input and output must match byte for byte. That
    // pins member order ("b" stays before "a") and number spellings such as 1.50 and 1E+2, which a
    // trip through double would lose.
    const std::string cases[] = {
        R"({"b":1,"a":2,"c":{"z":[],"y":{}},"a2":null,"t":true,"f":false})",
        R"([0.1,1e400,-0,12345678901234567890123,1.50,-9223372036854775808,9223372036854775808,1E+2,-0.0e-5])",
        R"(["a\"b\\c\b\f\n\r\t\u0001\u001f",""])",
        "[\"/ é € 😀 止损\",\"\x7f\"]",
        R"(["\ud800","x\udfffy","\udc00\ud800"])",
        R"("top")",
        "42",
    };
    for (const std::string &text : cases) {
        const JsonValue value = parseText(text);
        EXPECT_EQ(compactText(value), text);
        EXPECT_EQ(parseText(compactText(value)), value) << text;
    }
}

TEST(JsonParser, NormalisesWhiteSpaceAndEscapes)
{
    // A surrogate pair joins into one character written as UTF-8. A lone surrogate has no UTF-8
    // form, so it goes back to an escape, in lower case. DEL is written raw, while 0x1F has to
    // stay escaped.
    const struct {
        std::string input;
        std::string compact;
    } cases[] = {
        {" \t\r\n[ 1 , { \"a\" : [ ] } ] \n", R"([1,{"a":[]}])"},
        {R"("\/\u0041\u00e9\uD83D\uDE00\u20AC")", "\"/Aé😀€\""},
        {R"("\uD800")", R"("\ud800")"},
        {R"("\u007f\u001F")", "\"\x7f\\u001f\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compactText(parseText(c.input)), c.compact) << c.input;
}

TEST(JsonParser, KeepsNumberKindAndText)
{
    const JsonArray numbers = parseText("[1.50,-0,12345678901234567890123,7,1e3]").asArray();
    const struct {
        const char *text;
        bool integer;
        // Empty when the number is no integer or does not fit: 1e3 equals 1000, but its exponent
        // makes it a non-integer, and the 23-digit integer is too long for 64 bits.
        std::optional<qint64> int64;
    } expected[] = {
        {"1.50", false, std::nullopt},
        {"-0", true, 0},
        {"12345678901234567890123", true, std::nullopt},
        {"7", true, 7},
        {"1e3", false, std::nullopt},
    };
    // Has to be fatal: the loop below is bounded by numbers.size() but also indexes expected, so
    // extra numbers would read past the table.
    ASSERT_EQ(numbers.size(), std::size(expected));
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const JsonNumber &number = numbers[i].asNumber();
        EXPECT_EQ(number.text().toStdString(), expected[i].text);
        EXPECT_EQ(number.isInteger(), expected[i].integer) << expected[i].text;
        EXPECT_EQ(number.toInt64(), expected[i].int64) << expected[i].text;
    }
}

TEST(JsonParser, ReportsMalformedInputWithMessageAndOffset)
{
    const struct {
        std::string input;
        std::string message;
        // Zero-based byte position. A trailing comma is reported at the closing bracket after it
        // ("[1,]" gives 3), an unterminated string at its opening quote, a bad escape at its
        // backslash, and bad UTF-8 at the first byte of the broken sequence.
        qsizetype offset;
    } cases[] = {
        {"", "Empty input", 0},
        {"  \n", "Empty input", 3},
        {"[1,]", "Trailing comma in array", 3},
        {R"({"a":1, })", "Trailing comma in object", 8},
        {"01", "Leading zero in number", 0},
        {"[-01]", "Leading zero in number", 2},
        {"+1", "Unexpected character", 0},
        {".5", "Unexpected character", 0},
        {"1.", "Expected a digit after the decimal point", 2},
        {"1.e5", "Expected a digit after the decimal point", 2},
        {"1e+", "Expected a digit in the exponent", 3},
        {"[-]", "Expected a digit", 2},
        {"tru", "Invalid literal", 0},
        {"[nul]", "Invalid literal", 1},
        {"hello", "Invalid literal", 0},
        {"True", "Invalid literal", 0},
        {R"(["abc)", "Unterminated string", 1},
        {R"("abc\)", "Unterminated string", 0},
        {"[\"a\tb\"]", "Control character in string", 3},
        {"\"a\0b\""s, "Control character in string", 2},
        {R"("\x")", "Invalid escape", 1},
        {R"("ab\u12G4")", "Invalid unicode escape", 3},
        {R"("\u12")", "Invalid unicode escape", 1},
        {"\"a\xff\"", "Invalid UTF-8", 2},
        {"\"\xc0\xaf\"", "Invalid UTF-8", 1},          // overlong "/"
        {"\"\xed\xa0\x80\"", "Invalid UTF-8", 1},      // an encoded surrogate
        {"\"\xe2\x82\"", "Invalid UTF-8", 1},          // cut short
        {"\"\xf4\x90\x80\x80\"", "Invalid UTF-8", 1},  // beyond U+10FFFF
        {"\"\x80\"", "Invalid UTF-8", 1},              // a lone continuation byte
        {"\xc3\xa9", "Unexpected character", 0},       // non-ASCII outside a string
        {"{} x", "Unexpected data after the value", 3},
        {"1 2", "Unexpected data after the value", 2},
        {"[1 2]", "Expected ',' or ']'", 3},
        {R"({"a":1 "b":2})", "Expected ',' or '}'", 7},
        {R"({"a" 1})", "Expected ':'", 5},
        {"{1:2}", "Expected a string key", 1},
        {"[1", "Unexpected end of input", 2},
        {R"({"a":)", "Unexpected end of input", 5},
    };
    for (const auto &c : cases) {
        const auto [message, offset] = failureOf(c.input);
        EXPECT_EQ(message, c.message) << c.input;
        EXPECT_EQ(offset, c.offset) << c.input;
    }
}

TEST(JsonParser, EnforcesTheNestingLimit)
{
    const auto nested = [](int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); };
    EXPECT_NO_THROW(parseText(nested(512)));
    // The brackets sit at offsets 0 to 512, so offset 512 is the 513th, the first one over the
    // limit.
    EXPECT_EQ(failureOf(nested(513)), std::make_pair("Nesting deeper than 512 levels"s, qsizetype(512)));
    // Far deeper input fails just as cleanly: nothing recurses.
    EXPECT_EQ(failureOf(nested(200000)).second, 512);

    JsonParseOptions two;
    two.maxDepth = 2;
    EXPECT_NO_THROW(parseText(R"({"a":[1]})", two));
    // Objects and arrays count towards the same limit: the outer object is level 1, the array
    // level 2, and the inner brace at offset 6 would open level 3.
    EXPECT_EQ(failureOf(R"({"a":[{}]})", two), std::make_pair("Nesting deeper than 2 levels"s, qsizetype(6)));
}

TEST(JsonParser, EnforcesTheSizeLimit)
{
    JsonParseOptions small;
    small.maxBytes = 10;
    // The limit is inclusive: this text is exactly 10 bytes long. The next has 11 and is refused
    // at the offset equal to the limit.
    EXPECT_NO_THROW(parseText("[1,2,3,44]", small));
    EXPECT_EQ(failureOf("[1,2,3,4,5]", small), std::make_pair("Input larger than 10 bytes"s, qsizetype(10)));
}

TEST(JsonParser, DuplicateKeyKeepsFirstPlaceAndLastValue)
{
    // Lists members in stored order, so one string comparison checks both the place and the value
    // of each key.
    const auto keysAndValues = [](const JsonValue &value) {
        std::string text;
        for (const JsonMember &member : value.asObject())
            text += member.key.toStdString() + "=" + compactText(member.value) + " ";
        return text;
    };
    // Spelled differently, the same key is still the same key.
    EXPECT_EQ(keysAndValues(parseText(R"({"a":1,"b":2,"a":3,"\u0061":{"x":4},"é":5,"\u00e9":6,"€":7,"\u20ac":8})")),
              R"(a={"x":4} b=2 é=6 €=8 )");

    // A large object takes the hashed path: same outcome.
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats a middle, the last and the first key. The object must still hold 40 members, each
    // repeated key in its old place with the new value.
    text += R"("k5":"five","k39":"last","k0":"zero"})";
    const JsonObject object = parseText(text).asObject();
    ASSERT_EQ(object.size(), 40);
    EXPECT_EQ(object.begin()->key, QStringLiteral("k0"));
    EXPECT_EQ(object.value(u"k0"), JsonValue("zero"));
    EXPECT_EQ(object.keys().at(5), QStringLiteral("k5"));
    EXPECT_EQ(object.value(u"k5"), JsonValue("five"));
    EXPECT_EQ(object.keys().last(), QStringLiteral("k39"));
    EXPECT_EQ(object.value(u"k39"), JsonValue("last"));
    EXPECT_EQ(object.value(u"k38"), JsonValue(38));
}

TEST(JsonParser, ParsesDecodedTextWithOffsetsInUtf16Units)
{
    EXPECT_EQ(Json::parse(QStringView(u"{\"é😀\":\"€\"}")), parseText("{\"é😀\":\"€\"}"));
    // The checks in the catch block run only if something is thrown, so the ADD_FAILURE after the
    // call is what fails the test when the text is accepted.
    try {
        // The accented letter takes one unit and the emoji two, which puts the x at unit 7.
        Json::parse(QStringView(u"[\"é😀\",x]"));
        ADD_FAILURE() << "parsed without error";
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid literal"));
        EXPECT_EQ(error.offset(), 7); // 10 in UTF-8 bytes
    }
    // ASCII text (the wire's usual form) reads alike, offsets in units too.
    EXPECT_EQ(Json::parse(QStringView(u"{\"a\":[1.50,\"b\\n\"],\"a\":-0}")), parseText(R"({"a":-0})"));
    try {
        Json::parse(QStringView(u"[1,  x]"));
        ADD_FAILURE() << "parsed without error";
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid literal"));
        EXPECT_EQ(error.offset(), 5);
    }
    // A raw lone surrogate in decoded text is refused, although the escaped spelling of one is
    // accepted in the tests above.
    const QChar lone[] = {u'"', QChar(0xD800), u'"'};
    try {
        Json::parse(QStringView(lone, 3));
        ADD_FAILURE() << "parsed without error";
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid UTF-16"));
        EXPECT_EQ(error.offset(), 1);
    }
}

} // namespace
} // namespace tavrin
