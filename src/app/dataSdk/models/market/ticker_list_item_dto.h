#pragma once

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One row of a quote list, from the ticker, industry, favourite,
// recommended-index and search lists.
struct TickerListItemDTO {
    std::optional<WireEnum<MarketTypeEnum>> market{}; // named marketType in TickerDetailDTO
    std::optional<QString> logo{};
    std::optional<QString> ticker{};
    std::optional<QString> symbol{};
    std::optional<QString> name{};
    std::optional<Decimal> percent{};
    std::optional<Decimal> change{};
    std::optional<Decimal> ask{};
    std::optional<Decimal> bid{};
    std::optional<qint64> pricePrecision{}; // decimal places of prices
    std::optional<bool> canOrder{};

    static TickerListItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
