/*
 * Pins down which JSON texts are admitted, how a JSON value is copied, and which texts count as
 * whole positive quantities. Most JSON text cases run through one helper that turns the outcome
 * into a string, so the expected value shows which check refused the text as well as that it was
 * refused. The copy test starts from values already built instead of text, and the quantity test
 * is a separate table of strings.
 */
#include "app/quant/ziv/ziv_json.h"

#include "app/quant/ziv/is_positive_contract_quantity.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// "ok", or the failure's text form.
std::string read(const QString &text, qsizetype max = kZivJsonMaxBytes)
{
    // Catching the base type lets StateError and FormatException both come back as text, told
    // apart by their prefixes.
    try {
        zivJson(text, max);
        return "ok";
    } catch (const TavrinException &error) {
        return error.toString().toStdString();
    }
}

// An object holding arrays so that objects and arrays nest `levels` deep,
// the outer object counted.
QString nested(int levels, const QString &inner = QStringLiteral("1"))
{
    // The object is one level and the arrays are the rest: nested(40) writes 39 opening brackets,
    // `inner`, then 39 closing ones.
    return QStringLiteral("{\"a\":") + QString(levels - 1, u'[') + inner + QString(levels - 1, u']')
           + QStringLiteral("}");
}

TEST(ZivJsonTest, BoundsTheNestingBeforeDecoding)
{
    // As JSON this text holds an escaped quote in the middle and ends with an escaped backslash
    // before the closing quote. A scan that took that last quote for an escaped one would stay
    // inside the text and miss the brackets that follow.
    const QString bracketsInStrings = QStringLiteral("\"[[[{{{\\\" ]]]}}} \\\\\"");
    struct Case {
        QString text;
        std::string expected;
    };
    // Depth 40 is the last one accepted. The array and the bare text are well formed and fail only
    // because the root must be an object. The integer 9007199254740992 is 2^53, one past the range
    // in which a double represents every integer distinctly.
    const Case cases[] = {
        {nested(40), "ok"},
        {nested(41), "Bad state: JSON 嵌套过深"},
        // Brackets inside texts, behind an escaped quote too, do not count.
        {nested(40, bracketsInStrings), "ok"},
        {QStringLiteral("{\"k\\\"[[[[\":\"") + QString(60, u'{') + QStringLiteral("\"}"), "ok"},
        {QStringLiteral("]"), "Bad state: JSON 结构错误"},
        {QStringLiteral("{}}"), "Bad state: JSON 结构错误"},
        {QStringLiteral("[1]"), "Bad state: 需要 JSON 对象"},
        {QStringLiteral("\"text\""), "Bad state: 需要 JSON 对象"},
        {QStringLiteral("{\"a\":1,\"a\":2}"), "FormatException: Invalid or duplicate JSON"},
        {QStringLiteral("{\"a\":9007199254740992}"), "FormatException: Invalid or duplicate JSON"},
        {QStringLiteral("{\"a\":1.5}"), "FormatException: Persistent values must be interoperable JSON without floats"},
        // An unclosed bracket passes the scan and fails in the reader.
        {QStringLiteral("{\"a\":["), "FormatException: Invalid or duplicate JSON"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.text), c.expected) << c.text.left(80).toStdString();
}

TEST(ZivJsonTest, TheBoundCountsUtf8Bytes)
{
    // {"t":"中中"}: 8 ASCII bytes and 2 three-byte characters.
    const QString text = QStringLiteral("{\"t\":\"中中\"}");
    // The limit is inclusive: 8 + 2 * 3 = 14. The same text is only 10 UTF-16 code units, so
    // counting those would wrongly let it through at 13.
    EXPECT_EQ(read(text, 14), "ok");
    EXPECT_EQ(read(text, 13), "Bad state: 记录超出大小限制");
    // A character outside the BMP is four bytes, not two code units' six.
    const QString emoji = QStringLiteral("{\"t\":\"\U0001F600\"}");
    EXPECT_EQ(read(emoji, 12), "ok");
    EXPECT_EQ(read(emoji, 11), "Bad state: 记录超出大小限制");
    EXPECT_EQ(read(QStringLiteral("{}"), 1), "Bad state: 记录超出大小限制");
}

TEST(ZivJsonTest, CopyIsIndependentAndStrict)
{
    const JsonObject source{{QStringLiteral("z"), JsonArray{1, QStringLiteral("2.50")}}, {QStringLiteral("a"), true}};
    JsonObject copy = zivCopy(source);
    EXPECT_EQ(copy, source);
    // Equality would also hold for two handles on the same storage, so sharing is checked
    // separately, before the insert below could detach the copy.
    EXPECT_FALSE(copy.isSharedWith(source));
    copy.insert(QStringLiteral("a"), false);
    EXPECT_EQ(source.value(u"a"), JsonValue(true));

    EXPECT_THROW(zivCopy(JsonArray{1}), StateError);
    // The fraction is refused as a number, while the "2.50" in the source above passes because it
    // is a text.
    EXPECT_THROW(zivCopy(JsonObject{{QStringLiteral("price"), *JsonNumber::fromText(u"1.5")}}), FormatException);
}

TEST(ContractQuantityTest, WholePositiveNumbersOnly)
{
    struct Case {
        QString text;
        bool expected;
    };
    // The form decides as well as the value: a fraction needs digits on both sides of the point,
    // all of them zero. The 39-digit case does not fit in 64 bits, so converting to a machine
    // integer would fail it. The full-width digit counts as a digit in Unicode, so a general digit
    // test would let it in.
    const Case cases[] = {
        {QStringLiteral("1"), true},
        {QStringLiteral("007"), true},
        {QStringLiteral("10.000"), true},
        {QStringLiteral("123456789012345678901234567890123456789"), true},
        {QStringLiteral("0"), false},
        {QStringLiteral("000"), false},
        {QStringLiteral("0.00"), false},
        {QStringLiteral("1.5"), false},
        {QStringLiteral("1.50"), false},
        {QStringLiteral("1."), false},
        {QStringLiteral(".0"), false},
        {QStringLiteral("+1"), false},
        {QStringLiteral(" 1"), false},
        {QStringLiteral("1 "), false},
        {QStringLiteral("-1"), false},
        {QStringLiteral("1e3"), false},
        {QStringLiteral("１"), false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isPositiveContractQuantity(c.text), c.expected) << c.text.toStdString();
}

} // namespace
} // namespace tavrin
