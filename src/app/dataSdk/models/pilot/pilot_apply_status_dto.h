#pragma once

#include "app/dataSdk/enums/open_pilot_status_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/dataSdk/models/user/user_stage_info_vo.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The state of the signed-in user's pilot application.
struct PilotApplyStatusDTO {
    // the review stage; status 3 (returned) makes the page re-apply
    std::optional<UserStageInfoVO> pilot{};
    std::optional<WireEnum<OpenPilotStatusEnum>> openPilotStatus{};
    std::optional<qint64> applicationStatus{};

    static PilotApplyStatusDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
