#pragma once

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// Chooses the market of a ticker list: the query of the paged ticker list.
struct TickerListQueryDTO {
    std::optional<WireEnum<MarketTypeEnum>> marketType{}; // no value when the sender has no market

    JsonObject toJson() const;
};

// The whole body of the favourite list; the same single key and writer.
struct TickerFavoriteQueryDTO : TickerListQueryDTO {};

} // namespace tavrin
