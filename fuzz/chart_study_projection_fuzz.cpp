// Every engine reply passes through the study projection before a chart
// draws it. For any reply it must either write every candle or fail with
// its own error before touching one (never crash, never write half).
// The input is a reply, or a pair [reply, studies] to vary the request.

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/chart_study_projection.h"
#include "candlegraph/utils/chart_study_records.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

tavrin::KLineListPtr candles()
{
    auto list = std::make_shared<tavrin::KLineList>();
    for (int i = 0; i < 3; ++i) {
        auto candle = std::make_shared<tavrin::KLineEntity>();
        candle->time = 1000 * (i + 1);
        candle->open = candle->high = candle->low = candle->close = 10 + i;
        candle->vol = 5;
        list->push_back(std::move(candle));
    }
    return list;
}

bool untouched(const tavrin::KLineList &list)
{
    for (const auto &candle : list) {
        if (candle->maValues || candle->studyLabels || candle->professionalValues || candle->oscillatorValues
            || candle->macdValues || candle->rsiByPeriod || candle->volumeMa5 || candle->macdLine || candle->kdjK)
            return false;
    }
    return true;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    tavrin::JsonValue input;
    try {
        input = tavrin::Json::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const tavrin::TavrinException &) {
        return 0;
    }
    tavrin::JsonObject reply = input.toObject();
    tavrin::JsonArray studies = tavrin::ChartStudyRecords::legacy({5, 10});
    if (input.isArray() && input.asArray().size() == 2) {
        reply = input.asArray().at(0).toObject();
        studies = input.asArray().at(1).toArray();
    }

    const tavrin::KLineListPtr whole = candles();
    try {
        tavrin::ChartStudyProjection::project(*whole, reply, studies);
        check(!untouched(*whole));
    } catch (const tavrin::TavrinException &) {
        check(untouched(*whole));
    }

    // The same reply published early over candles whose newest one moved.
    const tavrin::KLineListPtr live = candles();
    const tavrin::JsonArray taken = tavrin::ChartStudyBars::bars(*live);
    live->back()->close = 99;
    try {
        if (tavrin::ChartStudyProjection::publishUnchangedPrefix(*live, taken, reply, studies))
            check(!live->back()->maValues);
    } catch (const tavrin::TavrinException &) {
        check(untouched(*live));
    }
    return 0;
}
