// A Python strategy's plot and marker requests and the engine's replies
// come from outside the program. For any sequence of them, the outputs
// either refuse a request with one of the system's failures or record it,
// and every decorated reply keeps its columns paired with its values, so
// the live chart takes it; nothing crashes.

#include "app/quant/presentation/live/quant_live_chart.h"
#include "app/quant/presentation/live/quant_python_chart_outputs.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    using namespace Qt::StringLiterals;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonValue steps;
    try {
        steps = Json::parse(bytes);
    } catch (const TavrinException &) {
        return 0;
    }
    QuantPythonChartOutputs outputs;
    QuantLiveChart chart;
    chart.reset(std::make_shared<const JsonObject>(), {{u"live.0"_s, u"A"_s, u"1m"_s}});
    qint64 minute = 0;
    for (const JsonValue &entry : steps.toArray()) {
        const JsonObject step = entry.toObject();
        if (!step.contains(u"decorate")) {
            try {
                outputs.commit(step.value(u"method").toString(), step.value(u"payload").toObject());
            } catch (const TavrinException &) {
            }
            continue;
        }
        JsonObject reply = step.value(u"decorate").toObject();
        const auto unpaired = [](const JsonObject &r) {
            return r.value(u"chart_columns").toArray().size() - r.value(u"chart_sample").toObject().value(u"values").toArray().size();
        };
        const qsizetype before = unpaired(reply);
        ++minute;
        try {
            outputs.decorate(reply, minute * 60'000'000);
        } catch (const TavrinException &) {
            continue;
        }
        // Each series adds one column and one value.
        if (unpaired(reply) != before || reply.value(u"chart_columns").toArray().size() < outputs.series().size())
            __builtin_trap();
        try {
            chart.accept({{u"live.0"_s, minute * 60'000,
                           JsonObject{{u"open"_s, u"1"_s}, {u"high"_s, u"1"_s}, {u"low"_s, u"1"_s}, {u"close"_s, u"1"_s},
                                      {u"volume"_s, u"1"_s}}}},
                         reply);
        } catch (const TavrinException &) {
        }
    }
    (void)outputs.delta();
    return 0;
}
