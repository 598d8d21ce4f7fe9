#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One asset wallet. The server sends its amounts as floating-point
// numbers and they are kept so.
struct WalletAssetDetailDTO {
    std::optional<QString> id{};
    std::optional<QString> accountNumber{};
    std::optional<double> amount{};
    std::optional<double> investedAmount{};
    std::optional<double> availableAmount{};
    std::optional<double> intersetRate{}; // the key is spelt so

    static WalletAssetDetailDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
