#pragma once

#include "app/dataSdk/models/pilot/product_distribution_item_vo.h"
#include "app/utils/json/json_value.h"

#include <QList>

#include <optional>

namespace tavrin {

// The distribution of traded products, drawn as a pie chart with a legend
// (platform-wide on the pilot home, per pilot in the detail).
struct ProductDistributionVO {
    // by market
    std::optional<QList<ProductDistributionItemVO>> marketDistribution{};
    // by instrument
    std::optional<QList<ProductDistributionItemVO>> tickerDistribution{};

    static ProductDistributionVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
