#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One bank found by the bank lookup.
struct WalletBankDetailDTO {
    std::optional<QString> flag{};
    std::optional<QString> code{}; // the bank's code
    std::optional<QString> address{};
    std::optional<QString> bankName{};
    std::optional<QString> country{};
    std::optional<QString> countryCode{};
    std::optional<QString> city{};

    static WalletBankDetailDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
