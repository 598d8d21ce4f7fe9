#include "app/dataSdk/models/search/pilot_search_result_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotSearchResultVOFields{
    field(u"id", &PilotSearchResultVO::id),
    field(u"userName", &PilotSearchResultVO::userName),
    field(u"avatar", &PilotSearchResultVO::avatar),
    field(u"profitShareRate", &PilotSearchResultVO::profitShareRate),
    field(u"totalProfit", &PilotSearchResultVO::totalProfit),
    field(u"tradingProfit", &PilotSearchResultVO::tradingProfit),
    field(u"hasFollowed", &PilotSearchResultVO::hasFollowed),
};

} // namespace

PilotSearchResultVO PilotSearchResultVO::fromJson(const JsonObject &json)
{
    return readFields<PilotSearchResultVO>(kPilotSearchResultVOFields, json);
}

JsonObject PilotSearchResultVO::toJson() const
{
    return writeFields(kPilotSearchResultVOFields, *this);
}

} // namespace tavrin
