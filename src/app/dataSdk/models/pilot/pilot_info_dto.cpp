#include "app/dataSdk/models/pilot/pilot_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotInfoDTOFields{
    field(u"pilotId", &PilotInfoDTO::pilotId),
    field(u"userId", &PilotInfoDTO::userId),
    field(u"pilotNickname", &PilotInfoDTO::pilotNickname),
    field(u"pilotDescription", &PilotInfoDTO::pilotDescription),
    field(u"pilotStatus", &PilotInfoDTO::pilotStatus),
    field(u"sharingRate", &PilotInfoDTO::sharingRate),
    field(u"openPilotStatus", &PilotInfoDTO::openPilotStatus),
    field(u"uStatus", &PilotInfoDTO::uStatus),
    field(u"ustatus", &PilotInfoDTO::ustatus),
};

} // namespace

PilotInfoDTO PilotInfoDTO::fromJson(const JsonObject &json)
{
    return readFields<PilotInfoDTO>(kPilotInfoDTOFields, json);
}

JsonObject PilotInfoDTO::toJson() const
{
    return writeFields(kPilotInfoDTOFields, *this);
}

} // namespace tavrin
