#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A one-time code to check.
struct VerifyCodeDTO {
    std::optional<QString> account{}; // the e-mail address or the mobile number
    qint64 type = 0; // enum AccountTypeEnum
    std::optional<QString> code{}; // the code that the user typed

    JsonObject toJson() const;
};

} // namespace tavrin
