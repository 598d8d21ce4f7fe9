// Every line a Python worker writes passes through the worker line reader.
// For any bytes, fed in chunks of any size, it must give only objects with
// a text "type" or fail with StateError (never crash), hold no more than
// one over-long line's worth of bytes, and give the same messages however
// the bytes were split.

#include "app/quant/adapters/run/quant_worker_lines.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The messages (compact), then "!" and the failure when there is one.
QByteArray readAll(const std::uint8_t *data, std::size_t size, std::size_t chunk)
{
    tavrin::QuantWorkerLines lines;
    QByteArray seen;
    try {
        for (std::size_t at = 0; at < size; at += chunk) {
            lines.append(QByteArrayView(reinterpret_cast<const char *>(data) + at, qsizetype(std::min(chunk, size - at))));
            while (const std::optional<tavrin::JsonObject> message = lines.next()) {
                if (!message->value(u"type").isString()) {
                    std::fprintf(stderr, "a message without a text type\n");
                    std::abort();
                }
                seen += tavrin::Json::compact(*message) + '\n';
            }
        }
    } catch (const tavrin::StateError &failure) {
        seen += "!" + failure.message().toUtf8();
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray whole = readAll(data, size, size == 0 ? 1 : size);
    const std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 7;
    if (readAll(data, size, chunk) != whole) {
        std::fprintf(stderr, "the split changed the messages\n");
        std::abort();
    }
    return 0;
}
