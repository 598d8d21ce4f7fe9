/*
 * Checks decodeQuantJson on literal and generated documents, comparing accepted input by its
 * compact re-encoding and refused input by the FormatException message. Refusals come in two
 * kinds: broken structure, duplicate keys, out-of-range numbers and deep nesting share one fixed
 * message, while a malformed scalar must give the message Json::parse gives for that token alone.
 */
#include "app/quant/contracts/strict_json.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

const char *const kRefusedJson = "Invalid or duplicate JSON";

// The compact text of the decoded value, or "error: " and the message.
std::string read(const QString &text)
{
    // Turning the failure into text lets accepted and refused input share one comparison. An
    // exception other than FormatException escapes and fails the test.
    try {
        return Json::compact(decodeQuantJson(text)).toStdString();
    } catch (const FormatException &e) {
        return "error: " + e.message().toStdString();
    }
}

std::string decoderMessage(const QString &token)
{
    try {
        Json::parse(token);
    } catch (const FormatException &e) {
        return "error: " + e.message().toStdString();
    }
    return "accepted";
}

TEST(StrictJsonTest, ReadsStandardDocuments)
{
    struct Case {
        QString text;
        const char *expected;
    };
    // Number text survives the round trip: 2.50 keeps its last zero, -0 its sign and 1e3 its
    // exponent. Keys stay in source order, b before a.
    const Case cases[] = {
        {QStringLiteral("42"), "42"},
        {QStringLiteral(" \t\r\n\"text\"\n"), "\"text\""},
        {QStringLiteral("{ \"b\" : [ 1 , 2.50 , -0 ] , \"a\" : null }"), "{\"b\":[1,2.50,-0],\"a\":null}"},
        {QStringLiteral("{ \t}"), "{}"},
        {QStringLiteral("[\n ]"), "[]"},
        {QStringLiteral("[true,false,null,{}]"), "[true,false,null,{}]"},
        {QStringLiteral("9007199254740991"), "9007199254740991"},
        {QStringLiteral("-9007199254740991"), "-9007199254740991"},
        {QStringLiteral("1e3"), "1e3"},
        {QStringLiteral("1e-999"), "1e-999"},
        {QStringLiteral("\"a\\u00e9\\n\\\"\""), "\"a\xc3\xa9\\n\\\"\""},
        {QStringLiteral("\"\\ud83d\\ude00\""), "\"\xf0\x9f\x98\x80\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.text), c.expected) << c.text.toStdString();

    const JsonValue decimal = decodeQuantJson(u"1.5");
    ASSERT_TRUE(decimal.isNumber());
    EXPECT_FALSE(decimal.asNumber().isInteger());
    // An escaped lone surrogate gives that code unit.
    EXPECT_EQ(decodeQuantJson(u"\"\\ud800\"").asString(), QString(QChar(0xd800)));
}

TEST(StrictJsonTest, RefusesWhatALenientReaderAccepts)
{
    const QString cases[] = {
        QStringLiteral("{\"a\":1,\"a\":1}"),
        QStringLiteral("{\"a\":1,\"\\u0061\":2}"),
        QStringLiteral("9007199254740992"),
        QStringLiteral("-9007199254740992"),
        QStringLiteral("[123456789012345678901234567890]"),
        QStringLiteral("1e999"),
        QStringLiteral("[-1e999]"),
        QStringLiteral("{\"a\":1,}"),
        QStringLiteral("[1,]"),
        QStringLiteral("[,1]"),
        QStringLiteral("[1] 2"),
        QStringLiteral("[1]]"),
        QStringLiteral("{\"a\" 1}"),
        QStringLiteral("{1:2}"),
        QStringLiteral("\"abc"),
        QStringLiteral("[\"abc\\\"]"),
        QStringLiteral(""),
        QStringLiteral("   "),
        QStringLiteral("[1"),
        QStringLiteral("{\"a\":1"),
    };
    for (const QString &text : cases)
        EXPECT_EQ(read(text), std::string("error: ") + kRefusedJson) << text.toStdString();
}

TEST(StrictJsonTest, PassesTheDecodersOwnMessagesThrough)
{
    struct Case {
        QString text;
        QString token; // the piece the standard decoder refuses
    };
    // A colon or an opening bracket does not end a scalar, so {"a":1:2} must fail as the token
    // 1:2, and [1[2]] as 1[2.
    const Case cases[] = {
        {QStringLiteral("tru"), QStringLiteral("tru")},
        {QStringLiteral("[01]"), QStringLiteral("01")},
        {QStringLiteral("+1"), QStringLiteral("+1")},
        {QStringLiteral("{\"a\":1:2}"), QStringLiteral("1:2")},
        {QStringLiteral("[1[2]]"), QStringLiteral("1[2")},
        // A byte-order mark and a no-break space are not white space.
        {QString(QChar(0xfeff)) + QStringLiteral("1"), QString(QChar(0xfeff)) + QStringLiteral("1")},
        {QStringLiteral("[1,") + QChar(0xa0) + QStringLiteral("2]"), QString(QChar(0xa0)) + QStringLiteral("2")},
        // Unescaped control characters and malformed escapes.
        {QStringLiteral("\"a\tb\""), QStringLiteral("\"a\tb\"")},
        {QStringLiteral("[\"\\x\"]"), QStringLiteral("\"\\x\"")},
        {QStringLiteral("\"\\u12\""), QStringLiteral("\"\\u12\"")},
    };
    for (const Case &c : cases) {
        const std::string expected = decoderMessage(c.token);
        // If Json::parse took the token, the expected text would be "accepted" and the entry would
        // not test a refusal message.
        ASSERT_NE(expected, "accepted") << c.token.toStdString();
        EXPECT_EQ(read(c.text), expected) << c.text.toStdString();
    }
}

TEST(StrictJsonTest, BoundsNestingWithoutExhaustingTheStack)
{
    auto nested = [](int depth, const char *open, const char *close, const char *inner) {
        QString text;
        for (int i = 0; i < depth; ++i)
            text += QLatin1String(open);
        text += QLatin1String(inner);
        for (int i = 0; i < depth; ++i)
            text += QLatin1String(close);
        return text;
    };
    EXPECT_NO_THROW(decodeQuantJson(nested(kQuantJsonMaxDepth, "[", "]", "")));
    // The inner [] is a level too: kQuantJsonMaxDepth - 1 objects around it just reach the limit,
    // and kQuantJsonMaxDepth objects go one past it.
    EXPECT_NO_THROW(decodeQuantJson(nested(kQuantJsonMaxDepth - 1, "{\"k\":", "}", "[]")));
    EXPECT_EQ(read(nested(kQuantJsonMaxDepth + 1, "[", "]", "")), std::string("error: ") + kRefusedJson);
    EXPECT_EQ(read(nested(kQuantJsonMaxDepth, "{\"k\":", "}", "[]")), std::string("error: ") + kRefusedJson);
    // A decoder that recursed for each bracket without a bound could run out of stack on this
    // input.
    EXPECT_EQ(read(QString(1000000, QLatin1Char('['))), std::string("error: ") + kRefusedJson);
}

TEST(StrictJsonTest, FindsDuplicatesInLargeObjects)
{
    QString text = QStringLiteral("{");
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("\"k%1\":%1,").arg(i);
    EXPECT_EQ(decodeQuantJson(QString(text + QStringLiteral("\"last\":0}"))).asObject().size(), 5001);
    EXPECT_EQ(read(text + QStringLiteral("\"k4321\":0}")), std::string("error: ") + kRefusedJson);
    // The same key written with escapes is the same key.
    EXPECT_EQ(read(text + QStringLiteral("\"\\u006b17\":0}")), std::string("error: ") + kRefusedJson);
}

} // namespace
} // namespace tavrin
