// The chart trace of a stored engine record and a Python plot record: any
// input must load, group and project or fail with its own errors, never
// crash; groups name only columns there are, and every candle gets one
// value per column of the selected group.
//
// Input: {"table": the report's chart trace, "plots": a Python plot
// record, "bars": bar records with "close_time"}.

#include "app/quant/ziv/ziv_chart_trace.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_utf8.h"
#include "app/utils/errors/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonObject input;
    try {
        input = zivJson(zivUtf8(bytes.toByteArray()), 1 << 20);
    } catch (const TavrinException &) {
        return 0;
    }
    std::vector<JsonObject> bars;
    for (const JsonValue &bar : input.value(u"bars").toArray()) {
        if (bars.size() < 256)
            bars.push_back(bar.toObject());
    }
    KLineList candles;
    for (size_t i = 0; i < bars.size(); ++i)
        candles.push_back(std::make_shared<KLineEntity>());
    ZivChartTrace trace;
    try {
        trace.load(input.value(u"table"));
        trace.appendPython(input.value(u"plots").toObject());
        trace.selectGroup(int(size));
        trace.project(candles, bars);
    } catch (const TavrinException &) {
        return 0;
    }
    for (const std::vector<int> &group : trace.groups()) {
        for (const int column : group) {
            if (column < 0 || size_t(column) >= trace.nodes().size()) {
                std::fprintf(stderr, "a group names a column that is not there\n");
                std::abort();
            }
        }
    }
    const size_t shown = trace.groups().empty() ? 0 : trace.groups()[size_t(trace.selectedGroup())].size();
    for (const auto &candle : candles) {
        if (!candle->strategyIndicatorValues || candle->strategyIndicatorValues->size() != shown) {
            std::fprintf(stderr, "a candle without the selected group's values\n");
            std::abort();
        }
    }
    return 0;
}
