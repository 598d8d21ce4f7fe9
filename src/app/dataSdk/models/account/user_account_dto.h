#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The account to which a one-time code is sent.
struct UserAccountDTO {
    std::optional<QString> account{}; // the e-mail address or the mobile number
    qint64 type = 0; // enum AccountTypeEnum: e-mail 0, mobile 1

    JsonObject toJson() const;
};

} // namespace tavrin
