// What the Python toolchain reads from outside: the checker child's output
// (strict UTF-8 arriving in chunks, then one JSON object), the runtime
// description and the probe's answer. Whatever the bytes, each reader
// refuses with a FormatException or gives a value; chunked decoding agrees
// with decoding the whole text at once.

#include "app/modules/home/workbench/runtime/quant_runtime_description.h"
#include "app/modules/home/workbench/strategy/checker/strategy_source_result.h"
#include "app/modules/home/workbench/strategy/checker/strict_utf8_stream.h"
#include "app/utils/errors/exceptions.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavrin;

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkOutput(const QByteArray &bytes, qsizetype cut)
{
    QStringDecoder whole(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString expected = whole.decode(bytes);
    const bool valid = !whole.hasError();
    StrictUtf8Stream stream;
    QString text;
    bool decoded = true;
    try {
        text = stream.decode(bytes.left(cut));
        text += stream.decode(bytes.mid(cut));
        stream.finish();
    } catch (const FormatException &) {
        decoded = false;
    }
    if (decoded != valid)
        fail("chunked decoding disagrees on validity");
    if (!decoded)
        return;
    if (text != expected)
        fail("chunked decoding gives another text");
    try {
        const StrategySourceResult result = StrategySourceResult::fromText(text);
        result.issues();
        result.passed();
    } catch (const FormatException &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        checkOutput(bytes, size == 0 ? 0 : qsizetype(data[0]) % qsizetype(size));
        try {
            QuantRuntimeDescription::read(bytes);
        } catch (const FormatException &) {
        }
        QuantRuntimeDescription::readProbeAnswer(bytes);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::abort();
    }
    return 0;
}
