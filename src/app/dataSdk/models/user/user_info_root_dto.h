#pragma once

#include "app/dataSdk/models/user/personal_info_dto.h"
#include "app/dataSdk/models/user/security_setting_dto.h"
#include "app/dataSdk/models/user/user_info_dto.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The signed-in user's record. The user record store keeps what its
// writer gives: the section keys at the top, the field keys inside.
struct UserInfoRootDTO {
    std::optional<UserInfoDTO> userInfo{};
    std::optional<SecuritySettingDTO> securitySetting{};
    std::optional<PersonalInfoDTO> personalInfo{};

    static UserInfoRootDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
