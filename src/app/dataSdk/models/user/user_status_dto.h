#pragma once

#include "app/dataSdk/enums/open_status_enum.h"
#include "app/dataSdk/enums/open_pilot_status_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/dataSdk/models/user/user_stage_info_vo.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The account's onboarding state.
struct UserStatusDTO {
    std::optional<qint64> stageOrder{};
    std::optional<qint64> totalOrder{};
    std::optional<UserStageInfoVO> kyc{}; // the identity-verification stage
    std::optional<UserStageInfoVO> account{}; // the account-opening review stage
    std::optional<qint64> applicationStatus{};
    std::optional<WireEnum<OpenStatusEnum>> openStatus{};
    std::optional<WireEnum<OpenPilotStatusEnum>> openPilotStatus{};
    std::optional<bool> hasBindBank{};
    std::optional<bool> oldUser{}; // old-account flag
    std::optional<qint64> oldExpireAt{};

    static UserStatusDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
