#include "app/dataSdk/models/pilot/pilot_update_setting_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject PilotUpdateSettingDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"nickname", nickname)
        .text(u"description", description)
        .decimal(u"sharingRate", sharingRate)
        .boolean(u"isEnabled", isEnabled)
        .boolean(u"enabled", isEnabled);
    return w.object();
}

} // namespace tavrin
