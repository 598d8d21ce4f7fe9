/*
 * Reads and writes one market's open state through a single field table, so both directions share
 * the same keys.
 */
#include "app/dataSdk/models/market/market_status_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kMarketStatusVOFields{
    field(u"status", &MarketStatusVO::status),
    field(u"gmtStart", &MarketStatusVO::gmtStart),
    field(u"gmtEnd", &MarketStatusVO::gmtEnd),
};

} // namespace

// The caller's now goes on to readFields; left out, it is an empty NowSource.
MarketStatusVO MarketStatusVO::fromJson(const JsonObject &json, const NowSource &now)
{
    return readFields<MarketStatusVO>(kMarketStatusVOFields, json, now);
}

JsonObject MarketStatusVO::toJson() const
{
    return writeFields(kMarketStatusVOFields, *this);
}

} // namespace tavrin
