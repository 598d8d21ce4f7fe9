// A verified cash result as the replay reads it: any record must give its
// log and its per-bar figures or fail with the readers' errors, never
// crash, and what it gives must hold together: the log in sequence order,
// one snapshot per equity point in bar order, every snapshot's maps
// written.
//
// Input: the result record ({"performance", "replay", "state", "complete"}).

#include "app/quant/presentation/replay/quant_replay_logs.h"
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    JsonObject record;
    try {
        record = Json::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))).toObject();
    } catch (const TavrinException &) {
        return 0;
    }
    try {
        const std::vector<QuantReplayLog> log = quantReplayLogs(record);
        for (size_t i = 1; i < log.size(); ++i) {
            if (log[i].sequence < log[i - 1].sequence) {
                std::fprintf(stderr, "the log out of sequence order\n");
                std::abort();
            }
        }
    } catch (const TavrinException &) {
    }
    try {
        const QuantReplayPerformance series = QuantReplayPerformance::cash(record);
        const qsizetype points = record.value(u"performance").toObject().value(u"equity_curve").toArray().size();
        if (series.size() != points) {
            std::fprintf(stderr, "a snapshot missing for an equity point\n");
            std::abort();
        }
        for (qsizetype i = 0; i < series.size(); ++i) {
            if (i > 0 && series.barIndex(i) < series.barIndex(i - 1)) {
                std::fprintf(stderr, "snapshots out of bar order\n");
                std::abort();
            }
            const QuantReplaySnapshot snapshot = series.snapshot(i);
            (void)snapshot.result.percent(u"max_drawdown_ratio");
            (void)snapshot.result.amount(u"total_pnl", true);
        }
        (void)series.at(series.size() > 0 ? series.barIndex(series.size() - 1) : 0);
    } catch (const TavrinException &) {
    }
    return 0;
}
