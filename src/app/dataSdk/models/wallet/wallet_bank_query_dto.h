#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A bank lookup by exactly one of its fields.
struct WalletBankQueryDTO {
    std::optional<QString> swiftCode{};
    std::optional<QString> ibanCode{};
    std::optional<QString> name{}; // the bank's name

    JsonObject toJson() const;
};

} // namespace tavrin
