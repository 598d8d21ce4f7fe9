#pragma once

#include "app/dataSdk/enums/pilot_ranking_category_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One top pilot of an instrument, shown as a trader card on the market
// detail page.
struct PilotTopRankByTickerItemDTO {
    std::optional<qint64> rank{};
    std::optional<UserId> userId{};
    std::optional<QString> userName{};
    std::optional<QString> avatarUrl{};
    std::optional<WireEnum<PilotRankingCategoryEnum>> userTag{};
    std::optional<Decimal> totalPnl{};
    // the flag the market detail page reads
    std::optional<bool> isPnlPositive{};
    // shown unchanged
    std::optional<QString> accuracy{};
    std::optional<Decimal> weeklyPnl{};
    std::optional<Decimal> userAssets{};
    std::optional<Decimal> copyTradingAssets{};
    std::optional<bool> hasFollowed{};
    // the server also sends the flag under this key; kept apart, never merged
    std::optional<bool> pnlPositive{};

    static PilotTopRankByTickerItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
