#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/order_follow_side_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The query of the copy-settings pages; the followed-pilots page sends every
// key null.
struct FollowOrderListQueryDTO {
    std::optional<WireEnum<OrderFollowSideTypeEnum>> orderSide{};
    std::optional<WireEnum<MarketTypeEnum>> marketType{};
    std::optional<WireEnum<CoinTypeEnum>> coinType{};
    std::optional<JsonValue> userIds{};

    JsonObject toJson() const;
};

} // namespace tavrin
