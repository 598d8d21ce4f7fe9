#include "app/dataSdk/models/pilot/pilot_re_apply_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject PilotReApplyDTO::toJson() const
{
    ModelWriter w;
    w.text(u"pilotId", pilotId)
        .decimal(u"sharingRate", sharingRate)
        .text(u"description", description)
        .text(u"nickname", nickname);
    return w.object();
}

} // namespace tavrin
