// The playback of a stored engine record: any record read by the bounded
// engine reader must play back or fail with its own errors, never crash,
// and what it plays must hold together: a performance snapshot per kept
// bar, every fill on a kept bar, the log in bar order.
//
// Input: {"report": the engine's report (readable form), "input": the
// run's frozen input, "python_logs": the Python strategy's log rows}.

#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_playback_data.h"
#include "app/quant/ziv/ziv_result_report.h"
#include "app/quant/ziv/ziv_utf8.h"
#include "app/utils/errors/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonObject stored;
    try {
        stored = zivJson(zivUtf8(bytes.toByteArray()), 1 << 20);
    } catch (const TavrinException &) {
        return 0;
    }
    const JsonObject report = stored.value(u"report").toObject();
    const ZivResultReport record(ZivNativeReplay(QStringLiteral("fuzz"), report.value(u"status").toString(),
                                                 report.value(u"frames").toArray()),
                                 report, JsonObject(), stored.value(u"input").toObject(),
                                 stored.value(u"python_logs").toArray(), JsonObject(), QStringLiteral("run:1:1:engine"),
                                 QString(), QString());
    try {
        const ZivPlaybackData playback = ZivPlaybackData::fromReport(record);
        const size_t bars = playback.bars().size();
        if (bars == 0 || (playback.performance() && playback.performance()->snapshots().size() != bars)) {
            std::fprintf(stderr, "the performance does not follow the kept bars\n");
            std::abort();
        }
        for (const JsonObject &fill : playback.fills()) {
            const std::optional<qint64> bar = fill.value(u"bar_index").asNumber().toInt64();
            if (!bar || *bar < 1 || *bar > qint64(bars)) {
                std::fprintf(stderr, "a fill off the kept bars\n");
                std::abort();
            }
        }
        for (size_t i = 1; i < playback.logs().size(); ++i) {
            if (playback.logs()[i].barIndex < playback.logs()[i - 1].barIndex) {
                std::fprintf(stderr, "the log out of bar order\n");
                std::abort();
            }
        }
    } catch (const TavrinException &) {
    }
    return 0;
}
