#include "app/dataSdk/models/copy_trading/pilot_followed_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotFollowedVOFields{
    field(u"pilotId", &PilotFollowedVO::pilotId),
    field(u"userId", &PilotFollowedVO::userId),
    field(u"name", &PilotFollowedVO::name),
    field(u"avatar", &PilotFollowedVO::avatar),
    field(u"profitShareRate", &PilotFollowedVO::profitShareRate),
    field(u"tradingProfit", &PilotFollowedVO::tradingProfit),
    field(u"totalProfit", &PilotFollowedVO::totalProfit),
};

} // namespace

PilotFollowedVO PilotFollowedVO::fromJson(const JsonObject &json)
{
    return readFields<PilotFollowedVO>(kPilotFollowedVOFields, json);
}

JsonObject PilotFollowedVO::toJson() const
{
    return writeFields(kPilotFollowedVOFields, *this);
}

} // namespace tavrin
