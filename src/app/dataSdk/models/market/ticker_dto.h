#pragma once

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Names one instrument: the body of the ticker detail, favourite and
// unfavourite requests, of the ranking by ticker and the query of the ticker
// news list.
struct TickerDTO {
    std::optional<QString> ticker{}; // instrument code
    std::optional<WireEnum<MarketTypeEnum>> market{}; // the instrument's market

    JsonObject toJson() const;
};

} // namespace tavrin
