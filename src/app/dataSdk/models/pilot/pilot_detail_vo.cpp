#include "app/dataSdk/models/pilot/pilot_detail_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotDetailVOFields{
    field(u"id", &PilotDetailVO::id),
    field(u"userName", &PilotDetailVO::userName),
    field(u"avatarUrl", &PilotDetailVO::avatarUrl),
    field(u"sharingRate", &PilotDetailVO::sharingRate),
    field(u"rank", &PilotDetailVO::rank),
    field(u"hasFollowed", &PilotDetailVO::hasFollowed),
    field(u"description", &PilotDetailVO::description),
    field(u"userStats", &PilotDetailVO::userStats),
    field(u"profitLossData", &PilotDetailVO::profitLossData),
    field(u"statisticsInfo", &PilotDetailVO::statisticsInfo),
    field(u"productDistribution", &PilotDetailVO::productDistribution),
    field(u"trendChart", &PilotDetailVO::trendChart),
    field(u"orderHoldingList", &PilotDetailVO::orderHoldingList),
    field(u"orderHistoryList", &PilotDetailVO::orderHistoryList),
};

} // namespace

PilotDetailVO PilotDetailVO::fromJson(const JsonObject &json)
{
    return readFields<PilotDetailVO>(kPilotDetailVOFields, json);
}

JsonObject PilotDetailVO::toJson() const
{
    return writeFields(kPilotDetailVOFields, *this);
}

} // namespace tavrin
