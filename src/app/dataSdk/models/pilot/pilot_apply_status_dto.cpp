#include "app/dataSdk/models/pilot/pilot_apply_status_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotApplyStatusDTO PilotApplyStatusDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotApplyStatusDTO{
        .pilot = r.model<UserStageInfoVO>(u"pilot"),
        .openPilotStatus = r.integer(u"openPilotStatus"),
        .applicationStatus = r.integer(u"applicationStatus"),
    };
}

JsonObject PilotApplyStatusDTO::toJson() const
{
    ModelWriter w;
    w.model(u"pilot", pilot)
        .integer(u"openPilotStatus", openPilotStatus)
        .integer(u"applicationStatus", applicationStatus);
    return w.object();
}

} // namespace tavrin
