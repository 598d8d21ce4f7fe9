#include "app/dataSdk/models/pilot/pilot_home_leader_list_item_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotHomeLeaderListItemVOFields{
    field(u"rankingType", &PilotHomeLeaderListItemVO::rankingType),
    field(u"userId", &PilotHomeLeaderListItemVO::userId),
    field(u"userName", &PilotHomeLeaderListItemVO::userName),
    field(u"avatarUrl", &PilotHomeLeaderListItemVO::avatarUrl),
};

} // namespace

PilotHomeLeaderListItemVO PilotHomeLeaderListItemVO::fromJson(const JsonObject &json)
{
    return readFields<PilotHomeLeaderListItemVO>(kPilotHomeLeaderListItemVOFields, json);
}

JsonObject PilotHomeLeaderListItemVO::toJson() const
{
    return writeFields(kPilotHomeLeaderListItemVOFields, *this);
}

} // namespace tavrin
