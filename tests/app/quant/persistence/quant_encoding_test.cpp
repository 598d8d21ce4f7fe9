/*
 * Checks the exact text of the canonical JSON writer, and that the size, UTF-8, digest and clone
 * functions agree with it or refuse the same values. The text cases go through one helper that
 * turns a refusal into a string, so a single comparison covers both outcomes. Expected texts are
 * spelled out in full, so a change to escaping, key order or number form fails here. The tests
 * share no state and can run in any order.
 */
#include "app/quant/persistence/quant_encoding.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstring>

namespace tavrin {
namespace {

// Compared in full after the "error: " prefix, so a change to the encoder's wording has to be made
// here too.
const char *const kRefusedEncoding = "Persistent values must be interoperable JSON without floats";

// Catches FormatException alone; another exception escapes and fails the test. No JSON text starts
// with "error: ", so a refusal cannot pass for a written value.
std::string canonical(const JsonValue &value)
{
    try {
        return quantCanonical(value).toStdString();
    } catch (const FormatException &e) {
        return "error: " + e.message().toStdString();
    }
}

// Takes raw UTF-16 units with an explicit length, so a zero unit does not end the text and
// unpaired surrogates can be given. QString copies the units, so the list need not outlive the
// call.
JsonValue text(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size()));
}

TEST(QuantEncodingTest, WritesCanonicalText)
{
    struct Case {
        JsonValue value;
        const char *expected;
    };
    // Keys are sorted at each level while arrays keep their order. The empty key comes first and a
    // prefix precedes the longer key: "", "a", "ab". 9007199254740991 is 2^53 - 1, the largest
    // magnitude accepted; one more is refused in a later test. Minus zero loses its sign.
    const Case cases[] = {
        {JsonObject{{QStringLiteral("b"), 1}, {QStringLiteral("a"), 2}}, "{\"a\":2,\"b\":1}"},
        {JsonObject{{QStringLiteral("z"),
                     JsonObject{{QStringLiteral("y"), JsonArray{3, JsonObject{{QStringLiteral("d"), 0}, {QStringLiteral("c"), nullptr}}}},
                                {QStringLiteral("x"), false}}},
                    {QStringLiteral("a"), true}},
         "{\"a\":true,\"z\":{\"x\":false,\"y\":[3,{\"c\":null,\"d\":0}]}}"},
        {JsonArray{3, 1, 2}, "[3,1,2]"},
        {JsonObject{{QStringLiteral("ab"), 1}, {QStringLiteral("a"), 2}, {QString(), 3}}, "{\"\":3,\"a\":2,\"ab\":1}"},
        {JsonObject{}, "{}"},
        {JsonArray{}, "[]"},
        {QString(), "\"\""},
        {JsonValue(qint64(9007199254740991)), "9007199254740991"},
        {JsonValue(qint64(-9007199254740991)), "-9007199254740991"},
        {JsonValue(*JsonNumber::fromText(u"-0")), "0"},
        {text({u'a', u'\t', u'\n', u'\r', u'\b', u'\f', u'"', u'\\', u'/'}), "\"a\\t\\n\\r\\b\\f\\\"\\\\/\""},
        {text({0x0b, 0x00, 0x1f, 0x7f, 0xe9, 0x4e2d}), "\"\\u000b\\u0000\\u001f\\u007f\\u00e9\\u4e2d\""},
        // U+1F600 as its two surrogates; an unpaired one stays as it is.
        {text({0xd83d, 0xde00, u'x', 0xdc00}), "\"\\ud83d\\ude00x\\udc00\""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(canonical(c.value), c.expected);
        // strlen gives the byte count because the expected texts are ASCII and a zero unit is
        // written as an escape, not as a real zero byte.
        EXPECT_EQ(quantCanonicalSize(c.value), qsizetype(std::strlen(c.expected))) << c.expected;
    }
    // A parsed document's texts are measured from their bytes.
    const JsonValue parsed = Json::parse("{\"b\":[\"a\\\"\\\\z\",null],\"a\":true}");
    // The first array element decodes to four units but is written as six bytes between its
    // quotes, so a size taken from the decoded length would be two short.
    EXPECT_EQ(quantCanonicalSize(parsed), quantCanonicalUtf8(parsed).size());
}

TEST(QuantEncodingTest, SortsKeysByCodePoint)
{
    // By code units U+E000 would follow U+1F600 (0xD83D 0xDE00); by code
    // point it comes first. An unpaired surrogate counts as its own value.
    const JsonObject object{
        {text({0xd83d, 0xde00}).asString(), 1},
        {text({0xe000}).asString(), 2},
        {text({0xfffd}).asString(), 3},
        {text({0xd800}).asString(), 4},
        {text({0xd83d, u'a'}).asString(), 5},
        {text({0xd83d}).asString(), 6},
    };
    // A lone 0xD83D precedes the same unit followed by 'a', as a prefix does. Neither forms a
    // pair, so both stay below 0xE000, while 0xD83D 0xDE00 compares as 0x1F600 and goes last.
    EXPECT_EQ(canonical(object), "{\"\\ud800\":4,\"\\ud83d\":6,\"\\ud83da\":5,\"\\ue000\":2,\"\\ufffd\":3,"
                                 "\"\\ud83d\\ude00\":1}");

    JsonObject many; // beyond the small-map path
    // Filled from 40 down to 1, so the insertion order is the reverse of the sorted one. The zero
    // padding makes text order match number order: k02 comes before k10.
    for (int i = 40; i > 0; --i)
        many.append(QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')), i);
    many.append(text({0xd83d, 0xde00}).asString(), 0);
    many.append(text({0xe000}).asString(), 0);
    const QString written = quantCanonical(many);
    EXPECT_TRUE(written.startsWith(QLatin1String("{\"k01\":1,\"k02\":2,")));
    EXPECT_TRUE(written.endsWith(QLatin1String("\"k40\":40,\"\\ue000\":0,\"\\ud83d\\ude00\":0}")));
}

TEST(QuantEncodingTest, RefusesFloatsAndIntegersOutOfRange)
{
    // The first two are one step past the accepted range. 1.0 and 1e3 are whole numbers but are
    // refused for their written form, and the thirty digits do not fit in 64 bits. The last hides
    // a float two levels down, so the check has to reach nested values.
    const JsonValue refused[] = {
        JsonValue(qint64(9007199254740992)),
        JsonValue(qint64(-9007199254740992)),
        JsonValue(*JsonNumber::fromText(u"1.0")),
        JsonValue(*JsonNumber::fromText(u"1e3")),
        JsonValue(*JsonNumber::fromText(u"123456789012345678901234567890")),
        JsonArray{1, 2, JsonObject{{QStringLiteral("a"), JsonNumber::fromDouble(0.5)}}},
    };
    for (const JsonValue &value : refused) {
        EXPECT_EQ(canonical(value), std::string("error: ") + kRefusedEncoding);
        EXPECT_THROW(quantDigest(value), FormatException);
        EXPECT_THROW(quantJsonClone(value), FormatException);
        EXPECT_THROW(quantCanonicalSize(value), FormatException);
    }
}

TEST(QuantEncodingTest, DigestsTheCanonicalText)
{
    EXPECT_EQ(quantSha256(QByteArrayView()),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(quantSha256("abc"), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    const JsonObject ab{{QStringLiteral("a"), 1}, {QStringLiteral("b"), JsonArray{QStringLiteral("x")}}};
    const JsonObject ba{{QStringLiteral("b"), JsonArray{QStringLiteral("x")}}, {QStringLiteral("a"), 1}};
    EXPECT_EQ(quantDigest(ab), quantDigest(ba));
    // The digest covers just the UTF-8 bytes of the canonical text, with no prefix or final line
    // feed.
    EXPECT_EQ(quantDigest(ab), quantSha256(quantCanonical(ab).toUtf8()));
    EXPECT_NE(quantDigest(ab), quantDigest(JsonObject{{QStringLiteral("a"), 2}}));
}

// A part written beforehand as its canonical text is written as it stands
// inside the canonical text of what holds it, and sized as its bytes.
TEST(QuantEncodingTest, WritesACanonicalFragmentAsItStands)
{
    // The canonical bytes of this part already hold sorted keys and an escaped letter. Escaping
    // them a second time would double the backslash and break the equalities below.
    const JsonObject part{{QStringLiteral("z"), 1}, {QStringLiteral("a"), JsonArray{QStringLiteral("\u00e9")}}};
    const JsonObject built{{QStringLiteral("k"), part}, {QStringLiteral("b"), true}};
    const JsonObject given{{QStringLiteral("k"), JsonFragment(quantCanonicalUtf8(part))}, {QStringLiteral("b"), true}};
    EXPECT_EQ(quantCanonicalUtf8(given), quantCanonicalUtf8(built));
    EXPECT_EQ(quantCanonicalSize(given), quantCanonicalSize(built));
    EXPECT_EQ(quantDigest(given), quantDigest(built));
    // The bytes are not written again: a text in another form goes out so.
    const JsonObject loose{{QStringLiteral("k"), JsonFragment(QByteArrayLiteral(R"({"z": 1})"))}};
    // The space after the colon survives, so whoever makes a fragment must supply canonical bytes
    // if digests are to match.
    EXPECT_EQ(canonical(loose), R"({"k":{"z": 1}})");
}

TEST(QuantEncodingTest, ClonesKeepOrderAndIndependence)
{
    const JsonObject source{{QStringLiteral("b"), 1}, {QStringLiteral("a"), JsonArray{1, 2}}};
    JsonObject copy = quantJsonClone(source).asObject();
    // The clone keeps b before a; it does not take on the sorted order of the canonical text.
    EXPECT_EQ(copy.keys(), source.keys());
    EXPECT_EQ(copy, source);

    // Changes the clone at both levels, with a new key and a longer nested array. The source must
    // still count two of each.
    copy.insert(QStringLiteral("c"), 3);
    JsonArray list = copy.value(u"a").asArray();
    list.append(3);
    copy.insert(QStringLiteral("a"), list);
    EXPECT_EQ(source.size(), 2);
    EXPECT_EQ(source.value(u"a").asArray().size(), 2);
}

} // namespace
} // namespace tavrin
