#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A profile update; each sender gives exactly one field a value.
struct UserBaseInfoDTO {
    std::optional<qint64> gender{}; // 1 male, 2 female
    std::optional<QString> nickname{};
    std::optional<QString> bgImg{}; // background image address
    std::optional<QString> avatar{}; // avatar image address
    std::optional<QString> description{};
    std::optional<QString> language{}; // the language value chosen in the system settings

    JsonObject toJson() const;
};

} // namespace tavrin
