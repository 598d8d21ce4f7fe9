#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The query of the copy-settings pages; the followed-pilots page sends every
// key null.
struct FollowOrderListQueryDTO {
    // an OrderFollowSideTypeEnum code
    std::optional<qint64> orderSide{};
    // a MarketTypeEnum code
    std::optional<qint64> marketType{};
    // a CoinTypeEnum code
    std::optional<qint64> coinType{};
    std::optional<JsonValue> userIds{};

    JsonObject toJson() const;
};

} // namespace tavrin
