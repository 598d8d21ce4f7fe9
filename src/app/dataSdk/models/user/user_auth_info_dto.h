#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The user's account and verification information, the answer of the
// bank-card binding.
struct UserAuthInfoDTO {
    std::optional<UserId> userId{};
    std::optional<QString> userNumber{};
    std::optional<QString> nickname{};
    std::optional<QString> mobile{};
    std::optional<QString> email{};
    std::optional<QString> avatar{};
    std::optional<qint64> gender{};
    std::optional<qint64> status{};
    std::optional<QString> bgImg{};
    std::optional<QString> language{};
    std::optional<QString> description{};
    std::optional<bool> hasBindBank{};
    std::optional<bool> hasBindEmail{};
    std::optional<bool> hasBindMobile{};
    std::optional<qint64> openPilotStatus{};
    std::optional<qint64> openStatus{};
    std::optional<qint64> kycStatus{};
    std::optional<QString> clId{};
    std::optional<QString> mmId{};
    std::optional<QString> bcId{};
    std::optional<UserId> inviterId{};
    std::optional<qint64> oldUser{}; // an int here, a bool in UserStatusDTO

    static UserAuthInfoDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
