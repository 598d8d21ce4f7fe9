#include "app/dataSdk/models/pilot/pilot_setting_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject PilotSettingDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .decimal(u"sharingRate", sharingRate)
        .text(u"description", description)
        .text(u"nickname", nickname);
    return w.object();
}

} // namespace tavrin
