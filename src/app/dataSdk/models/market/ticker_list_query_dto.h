#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// Chooses the market of a ticker list: the query of the paged ticker list.
struct TickerListQueryDTO {
    std::optional<qint64> marketType{}; // enum MarketTypeEnum; no value when the sender has no market

    JsonObject toJson() const;
};

// The whole body of the favourite list; the same single key and writer.
struct TickerFavoriteQueryDTO : TickerListQueryDTO {};

} // namespace tavrin
