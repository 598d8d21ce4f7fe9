#include "app/dataSdk/models/pilot/pilot_setting_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kPilotSettingDTOFields = std::tuple{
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
