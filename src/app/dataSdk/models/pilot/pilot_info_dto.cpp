#include "app/dataSdk/models/pilot/pilot_info_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotInfoDTO PilotInfoDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotInfoDTO{
        .pilotId = r.text(u"pilotId"),
        .userId = r.text(u"userId"),
        .pilotNickname = r.text(u"pilotNickname"),
        .pilotDescription = r.text(u"pilotDescription"),
        .pilotStatus = r.integer(u"pilotStatus"),
        .sharingRate = r.decimal(u"sharingRate"),
        .openPilotStatus = r.integer(u"openPilotStatus"),
        .uStatus = r.integer(u"uStatus"),
        .ustatus = r.integer(u"ustatus"),
    };
}

JsonObject PilotInfoDTO::toJson() const
{
    ModelWriter w;
    w.text(u"pilotId", pilotId)
        .text(u"userId", userId)
        .text(u"pilotNickname", pilotNickname)
        .text(u"pilotDescription", pilotDescription)
        .integer(u"pilotStatus", pilotStatus)
        .decimal(u"sharingRate", sharingRate)
        .integer(u"openPilotStatus", openPilotStatus)
        .integer(u"uStatus", uStatus)
        .integer(u"ustatus", ustatus);
    return w.object();
}

} // namespace tavrin
