#include "app/dataSdk/models/pilot/pilot_update_setting_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotUpdateSettingDTOFields{
    field(u"userId", &PilotUpdateSettingDTO::userId),
    field(u"nickname", &PilotUpdateSettingDTO::nickname),
    field(u"description", &PilotUpdateSettingDTO::description),
    field(u"sharingRate", &PilotUpdateSettingDTO::sharingRate),
    field(u"isEnabled", &PilotUpdateSettingDTO::isEnabled),
    field(u"enabled", &PilotUpdateSettingDTO::isEnabled),
};

} // namespace

JsonObject PilotUpdateSettingDTO::toJson() const
{
    return writeFields(kPilotUpdateSettingDTOFields, *this);
}

} // namespace tavrin
