// Every byte from the network passes through the JSON parser. For any input
// it must either fail with FormatException or give a value whose compact
// text parses back to the same value and writes the same text again.

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what, const QByteArray &text)
{
    std::fprintf(stderr, "%s\ncompact text: %s\n", what, text.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonValue value;
    try {
        value = Json::parse(input);
    } catch (const FormatException &) {
        return 0;
    }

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
