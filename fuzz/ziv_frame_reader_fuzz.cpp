// Every byte the engine peer writes passes through the frame reader and
// the response check. For any input they must either deliver frames or fail
// with their own errors (never crash), and the frames must not depend on
// how the stream was cut into chunks. Each frame body is also read as
// engine JSON under a small bound.

#include "app/quant/ziv/ziv_frame_reader.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_protocol.h"
#include "app/quant/ziv/ziv_utf8.h"
#include "app/utils/errors/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Outcome {
    std::vector<QByteArray> frames;
    bool quotaFailure = false;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

Outcome readAll(const std::vector<QByteArrayView> &chunks)
{
    tavrin::ZivFrameReader reader;
    Outcome outcome;
    try {
        for (const QByteArrayView chunk : chunks) {
            reader.append(chunk);
            while (const std::optional<QByteArray> frame = reader.next())
                outcome.frames.push_back(*frame);
        }
    } catch (const tavrin::StateError &) {
        outcome.quotaFailure = true;
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    if (size < 1)
        return 0;
    // The first byte picks where the stream is cut in two.
    const QByteArrayView stream(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype cut = stream.isEmpty() ? 0 : qsizetype(data[0]) % (stream.size() + 1);
    const Outcome whole = readAll({stream});
    if (readAll({stream.first(cut), stream.sliced(cut)}) != whole) {
        std::fprintf(stderr, "frames depend on where the stream was cut (at %lld)\n", static_cast<long long>(cut));
        std::abort();
    }
    for (const QByteArray &frame : whole.frames) {
        try {
            decodeResponse(frame, u"desk.1");
        } catch (const StateError &) {
        }
        try {
            zivJson(zivUtf8(frame), 4096);
        } catch (const StateError &) {
        } catch (const FormatException &) {
        }
    }
    return 0;
}
