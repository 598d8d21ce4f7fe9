#pragma once

#include "app/dataSdk/enums/account_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A one-time code to check.
struct VerifyCodeDTO {
    std::optional<QString> account{}; // the e-mail address or the mobile number
    WireEnum<AccountTypeEnum> type{AccountTypeEnum::email};
    std::optional<QString> code{}; // the code that the user typed

    JsonObject toJson() const;
};

} // namespace tavrin
