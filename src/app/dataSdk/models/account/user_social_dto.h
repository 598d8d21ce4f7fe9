#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The privacy and notification switches.
struct UserSocialDTO {
    std::optional<bool> publicEmail{};
    std::optional<bool> publicTradingHistory{};
    std::optional<bool> verificationFriend{};
    std::optional<bool> addFriend{};
    std::optional<bool> friendSearch{};
    std::optional<bool> loginNotice{};
    std::optional<bool> focusPriceNotice{};
    std::optional<bool> tradingNotice{};
    std::optional<bool> acceptBillNotice{};
    std::optional<bool> acceptWaveWarning{};
    std::optional<bool> acceptAdvertising{};

    JsonObject toJson() const;
};

} // namespace tavrin
