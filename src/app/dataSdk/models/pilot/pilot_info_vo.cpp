#include "app/dataSdk/models/pilot/pilot_info_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotInfoVOFields{
    field(u"userId", &PilotInfoVO::userId),
    field(u"pilotId", &PilotInfoVO::pilotId),
    field(u"userName", &PilotInfoVO::userName),
    field(u"avatar", &PilotInfoVO::avatar),
    field(u"description", &PilotInfoVO::description),
    field(u"sharingRate", &PilotInfoVO::sharingRate),
    field(u"followers", &PilotInfoVO::followers),
    field(u"totalCopiers", &PilotInfoVO::totalCopiers),
    field(u"isFollowed", &PilotInfoVO::isFollowed),
    field(u"followed", &PilotInfoVO::followed),
};

} // namespace

PilotInfoVO PilotInfoVO::fromJson(const JsonObject &json)
{
    return readFields<PilotInfoVO>(kPilotInfoVOFields, json);
}

JsonObject PilotInfoVO::toJson() const
{
    return writeFields(kPilotInfoVOFields, *this);
}

} // namespace tavrin
