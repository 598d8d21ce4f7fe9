#pragma once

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
    std::optional<qint64> openStatus{}; // enum OpenStatusEnum
    std::optional<qint64> openPilotStatus{}; // enum OpenPilotStatusEnum
    std::optional<bool> hasBindBank{};
    std::optional<bool> oldUser{}; // old-account flag
    std::optional<qint64> oldExpireAt{};

    static UserStatusDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
