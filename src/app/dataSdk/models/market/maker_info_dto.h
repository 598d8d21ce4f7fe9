#pragma once

#include "app/dataSdk/model/market_dto.h"
#include "app/dataSdk/models/market/market_style_dto.h"
#include "app/dataSdk/models/market/merchant_simple_detail_dto.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tavrin {

// The market maker's description of what it offers: the maker, the data
// source, the enabled markets, each market's display styles and leverage
// choices. The page service keeps it for the whole application.
struct MakerInfoDTO {
    std::optional<MerchantSimpleDetailDTO> makerInfo{};      // the market maker
    std::optional<MerchantSimpleDetailDTO> dataSourceInfo{}; // the data source
    std::optional<QStringList> market{}; // names of the enabled markets, such as "forex"
    // Each holder, when present, has an entry for every market: a market
    // missing inside it fails the read.
    std::optional<MarketDTO<MarketStyleDTO>> marketStyle{};
    std::optional<MarketDTO<QList<qint64>>> marginRateList{}; // leverage multiples per market

    static MakerInfoDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
