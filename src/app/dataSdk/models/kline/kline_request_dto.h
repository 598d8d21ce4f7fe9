#pragma once

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The body of the candle request.
struct KlineRequestDTO {
    std::optional<WireEnum<MarketTypeEnum>> market{};
    std::optional<QString> ticker{}; // instrument code
    std::optional<QString> interval{}; // the wire value of a KlineTypeEnum period, such as "1m"
    std::optional<QString> startTime{}; // epoch milliseconds as decimal digits
    qint64 limit = 0; // the number of candles asked for

    JsonObject toJson() const;
};

} // namespace tavrin
