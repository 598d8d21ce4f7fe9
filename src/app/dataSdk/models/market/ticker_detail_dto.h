#pragma once

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The full trading description of one instrument, on which the order
// ticket bases its limits and fee estimate.
struct TickerDetailDTO {
    std::optional<QString> name{};
    std::optional<QString> fullName{};
    std::optional<QString> ticker{};
    std::optional<QString> symbol{};
    std::optional<QString> quoteCurrency{}; // read leniently: only a JSON string gives a value
    std::optional<QString> logo{};
    std::optional<WireEnum<MarketTypeEnum>> marketType{};
    std::optional<Decimal> percent{};
    std::optional<Decimal> change{};
    std::optional<Decimal> ask{};
    std::optional<Decimal> bid{};
    std::optional<Decimal> high{};
    std::optional<Decimal> open{};
    std::optional<Decimal> close{};
    std::optional<Decimal> low{};
    std::optional<qint64> volume{}; // an int here, unlike quoteVolume
    std::optional<Decimal> quoteVolume{};
    std::optional<qint64> number{};
    std::optional<bool> hasFocus{}; // shown as the favourite mark
    std::optional<qint64> pricePrecision{}; // decimal places of prices
    std::optional<Decimal> minPrice{};
    std::optional<Decimal> maxPrice{};
    std::optional<Decimal> maxQty{}; // largest order quantity
    std::optional<Decimal> maxAmount{};
    std::optional<Decimal> minAmount{};
    std::optional<Decimal> tickSize{};
    std::optional<qint64> quantityPrecision{}; // decimal places of quantities
    std::optional<bool> canOrder{}; // false: the order ticket refuses to submit
    std::optional<Decimal> buyRate{}; // fee rate of a buy, used when openFee has no value
    std::optional<Decimal> sellRate{}; // fee rate of a sell, used when openFee has no value
    std::optional<Decimal> openFee{}; // fee rate of opening, in percent of the order value
    std::optional<Decimal> closeFee{}; // fee rate of closing

    static TickerDetailDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
