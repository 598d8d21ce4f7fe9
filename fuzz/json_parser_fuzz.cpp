// Every byte from the network passes through the JSON parser. For any input
// it must either fail with FormatException or give a value whose compact
// text parses back to the same value and writes the same text again. The
// plain reader of the hottest frames must complete only texts that parse,
// and give exactly the members the parser reads.

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_plain_reader.h"
#include "app/utils/json/json_value.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace tavrin;

[[noreturn]] void fault(const char *what, const QByteArray &text)
{
    std::fprintf(stderr, "%s\ncompact text: %s\n", what, text.constData());
    std::abort();
}

JsonValue plainValue(const JsonPlainReader::Member &member)
{
    switch (member.kind) {
    case JsonPlainReader::Kind::String:
        return QString::fromLatin1(member.text);
    case JsonPlainReader::Kind::Number:
        return *JsonNumber::fromText(member.text);
    case JsonPlainReader::Kind::True:
        return true;
    case JsonPlainReader::Kind::False:
        return false;
    case JsonPlainReader::Kind::Null:
    case JsonPlainReader::Kind::Object:
        break;
    }
    return nullptr;
}

// The object the plain reader's members make, put together as the parser
// does (a key given twice keeps its first place and takes its last value);
// nothing when the reader does not complete the text.
std::optional<JsonValue> plainReading(QByteArrayView input)
{
    JsonPlainReader reader(input);
    JsonPlainReader::Member member;
    JsonObject outer;
    std::optional<std::pair<QString, JsonObject>> inner;
    const auto closeInner = [&] {
        if (inner)
            outer.insert(inner->first, inner->second);
        inner.reset();
    };
    while (reader.next(member)) {
        const QString key = QString::fromLatin1(member.key);
        if (member.depth == 1) {
            inner->second.insert(key, plainValue(member));
            continue;
        }
        closeInner();
        if (member.kind == JsonPlainReader::Kind::Object)
            inner.emplace(key, JsonObject());
        else
            outer.insert(key, plainValue(member));
    }
    closeInner();
    if (!reader.complete())
        return std::nullopt;
    return JsonValue(outer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<JsonValue> plain = plainReading(input);
    JsonValue value;
    try {
        value = Json::parse(input);
    } catch (const FormatException &) {
        if (plain)
            fault("the plain reader completes a text the parser refuses", input.toByteArray());
        return 0;
    }
    if (plain && !(*plain == value))
        fault("the plain reader gives other members than the parser", Json::compact(*plain));

    const QByteArray text = Json::compact(value);
    // Read again, the input meets the texts and keys the first readings
    // left in the thread's caches, its guesses and the permanent pool.
    for (int i = 0; i < 4; ++i) {
        if (!(Json::parse(input) == value))
            fault("a repeated reading gives another value", text);
    }
    JsonValue again;
    try {
        again = Json::parse(QByteArrayView(text));
    } catch (const FormatException &error) {
        fault(error.what(), text);
    }
    if (!(again == value))
        fault("the compact text parses to another value", text);
    if (Json::compact(again) != text)
        fault("the re-parsed value writes another text", text);
    if (!(Json::parse(QByteArrayView(Json::pretty(value))) == value))
        fault("the pretty text parses to another value", text);
    // A successful parse has checked every byte as UTF-8, so the decoded
    // text is exact and must read the same.
    if (!(Json::parse(QStringView(QString::fromUtf8(input))) == value))
        fault("the decoded text parses to another value", text);
    return 0;
}
