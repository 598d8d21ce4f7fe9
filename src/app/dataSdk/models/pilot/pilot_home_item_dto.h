#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One pilot ranking row: an item of the ranking pages, and the signed-in
// pilot's own rank.
struct PilotHomeItemDTO {
    std::optional<qint64> rank{};
    // the pilot's user id
    std::optional<UserId> userId{};
    std::optional<QString> userName{};
    std::optional<QString> avatarUrl{};
    std::optional<Decimal> totalProfit{};
    // profit-share rate in percent
    std::optional<Decimal> sharingRate{};
    std::optional<Decimal> winRate{};
    // the figure of the chosen ranking
    std::optional<Decimal> value{};
    // true: value is a percentage
    std::optional<bool> valueIsRate{};
    std::optional<Decimal> tradeProfitLoss{};
    std::optional<Decimal> userAssetScale{};
    std::optional<Decimal> followAssetScale{};

    static PilotHomeItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
