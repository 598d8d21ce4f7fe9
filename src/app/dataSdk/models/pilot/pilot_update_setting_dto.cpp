#include "app/dataSdk/models/pilot/pilot_update_setting_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kPilotUpdateSettingDTOFields = std::tuple{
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
