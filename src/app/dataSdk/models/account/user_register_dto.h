#pragma once

#include "app/dataSdk/enums/account_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The sign-up.
struct UserRegisterDTO {
    std::optional<QString> email{};
    std::optional<QString> mobile{};
    WireEnum<AccountTypeEnum> type{AccountTypeEnum::email};
    std::optional<QString> password{};
    std::optional<QString> confirmPassword{};
    std::optional<QString> merchantCode{}; // no screen gives it a value
    std::optional<QString> inviterCode{}; // no screen gives it a value
    std::optional<QString> activityCode{}; // no screen gives it a value

    JsonObject toJson() const;
};

} // namespace tavrin
