/*
 * Checks the text that the JSON writers produce, by exact bytes and by parsing it back to the
 * value it came from. Compact output is tried on escapes and on long strings, pretty output on its
 * layout, and the append calls on a buffer that already holds text.
 */
#include "app/utils/json/json_pretty_append.h"
#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

TEST(JsonWriter, EscapesOnlyWhatJsonRequires)
{
    const char16_t units[] = {u'a', u'"', u'\\', u'\b', u'\f', u'\n', u'\r', u'\t', 0x01, 0x1f, 0x7f, u'/',
                              u'é', u'€', 0xD83D, 0xDE00, 0xD800, u'x', 0xDFFF, 0xDBFF, 0xDBFF};
    // The array has no terminating null, so the length is passed.
    const QString text(reinterpret_cast<const QChar *>(units), qsizetype(std::size(units)));
    const QByteArray written = Json::compact(text);
    EXPECT_EQ(written.toStdString(),
              "\"a\\\"\\\\\\b\\f\\n\\r\\t\\u0001\\u001f\x7f/é€😀\\ud800x\\udfff\\udbff\\udbff\"");
    // Lone surrogates come back as they were.
    EXPECT_EQ(Json::parse(QByteArrayView(written)), JsonValue(text));
}

TEST(JsonWriter, WritesLongStringsAcrossChunks)
{
    // Pairs straddle every internal chunk boundary when the text is odd-aligned.
    QString text = QStringLiteral("x");
    for (int i = 0; i < 5000; ++i)
        text += QString::fromUtf8("😀\x01");
    const QByteArray written = Json::compact(text);
    EXPECT_EQ(written.size(), 2 + 1 + 5000 * (4 + 6));
    EXPECT_EQ(Json::parse(QByteArrayView(written)).asString(), text);
}

TEST(JsonWriter, PrettyTextHasTwoSpaceIndentation)
{
    const JsonValue value = Json::parse(QByteArrayView(R"({"a":1,"b":[1,{"c":[],"s":"x"}],"d":{},"e":null})"));
    EXPECT_EQ(Json::pretty(value).toStdString(),
              "{\n"
              "  \"a\": 1,\n"
              "  \"b\": [\n"
              "    1,\n"
              "    {\n"
              "      \"c\": [],\n"
              "      \"s\": \"x\"\n"
              "    }\n"
              "  ],\n"
              "  \"d\": {},\n"
              "  \"e\": null\n"
              "}");
    // Empty containers stay on one line, at the top level as well as nested.
    EXPECT_EQ(Json::pretty(JsonArray()), "[]");
    EXPECT_EQ(Json::pretty(JsonValue(true)), "true");
}

TEST(JsonWriter, AppendCompactKeepsWhatIsThere)
{
    QByteArray frame = "42|";
    // Shares its bytes with `frame` through Qt's implicit sharing, so the append must detach
    // first.
    const QByteArray shared = frame;
    // Written as a subtraction because 9223372036854775808 alone does not fit a signed 64-bit
    // integer.
    Json::appendCompact(frame, JsonObject{{QStringLiteral("n"), JsonNumber::fromInteger(-9223372036854775807 - 1)},
                                          {QStringLiteral("k"), JsonArray{true, nullptr}}});
    EXPECT_EQ(frame, R"(42|{"n":-9223372036854775808,"k":[true,null]})");
    EXPECT_EQ(shared, "42|");
}

TEST(JsonWriter, AppendsIntoReservedRoomWithoutMovingIt)
{
    // A text of megabytes that the caller made room for stays where it is
    // (the writer's doubling would otherwise pass over the room).
    JsonArray lines;
    for (int i = 0; i < 3000; ++i)
        lines.append(QString(300, QChar(u'说')));
    const JsonObject value{{QStringLiteral("lines"), lines}};
    QByteArray out = "x";
    // The text takes 3000 lines of 300 characters at 3 bytes each, 2700000 bytes, plus about 24000
    // for quotes, commas and indentation. The 3670016 bytes reserved are enough.
    out.reserve(3584 * 1024);
    const char *const room = out.constData();
    Json::appendPretty(out, value);
    EXPECT_EQ(out.constData(), room);
    EXPECT_EQ(out, "x" + Json::pretty(value));
}

} // namespace
} // namespace tavrin
