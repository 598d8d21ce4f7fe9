#pragma once

#include "app/dataSdk/enums/open_status_enum.h"
#include "app/dataSdk/enums/open_pilot_status_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The userInfo section of the signed-in user's record.
struct UserInfoDTO {
    std::optional<QString> avatar{}; // avatar image address
    std::optional<QString> nickName{}; // with a capital N, unlike the other user models
    std::optional<QString> userNumber{}; // the user's short number
    std::optional<QString> role{};
    std::optional<qint64> exp{};
    std::optional<UserId> id{}; // the user id
    std::optional<QString> language{}; // the user's language tag
    std::optional<WireEnum<OpenStatusEnum>> openStatus{};
    std::optional<WireEnum<OpenStatusEnum>> kycStatus{}; // identity verification
    std::optional<WireEnum<OpenPilotStatusEnum>> openPilotStatus{};
    std::optional<bool> hasBindBank{}; // a bank card is bound

    static UserInfoDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
