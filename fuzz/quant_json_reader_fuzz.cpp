// Every document the quant side loads from disk or from a peer passes
// through the strict reader. For any input it must either fail with
// FormatException (never crash, never exhaust the stack) or give a value
// whose canonical text, when it has one, reads back to a value with the
// same canonical text.

#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what, const QByteArray &text)
{
    std::fprintf(stderr, "%s\ncanonical text: %s\n", what, text.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonValue value;
    try {
        value = decodeQuantJson(text);
    } catch (const FormatException &) {
        return 0;
    }

    QByteArray canonical;
    try {
        canonical = quantCanonicalUtf8(value);
    } catch (const FormatException &) {
        return 0; // numbers of decimal kind are not persistent values
    }
    for (const char c : canonical) {
        if (c < 0x20 || c > 0x7e)
            fault("the canonical text is not printable ASCII", canonical);
    }
    JsonValue again;
    try {
        again = decodeQuantJson(QString::fromLatin1(canonical));
    } catch (const FormatException &error) {
        fault(error.what(), canonical);
    }
    if (quantCanonicalUtf8(again) != canonical)
        fault("the canonical text reads back to another canonical text", canonical);
    if (quantDigest(again) != quantDigest(value))
        fault("equal canonical texts digest differently", canonical);
    return 0;
}
