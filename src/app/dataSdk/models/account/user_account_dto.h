#pragma once

#include "app/dataSdk/enums/account_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The account to which a one-time code is sent.
struct UserAccountDTO {
    std::optional<QString> account{}; // the e-mail address or the mobile number
    WireEnum<AccountTypeEnum> type{AccountTypeEnum::email};

    JsonObject toJson() const;
};

} // namespace tavrin
