#include "app/dataSdk/models/pilot/pilot_setting_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotSettingDTOFields{
    field(u"userId", &PilotSettingDTO::userId),
    field(u"sharingRate", &PilotSettingDTO::sharingRate),
    field(u"description", &PilotSettingDTO::description),
    field(u"nickname", &PilotSettingDTO::nickname),
};

} // namespace

JsonObject PilotSettingDTO::toJson() const
{
    return writeFields(kPilotSettingDTOFields, *this);
}

} // namespace tavrin
