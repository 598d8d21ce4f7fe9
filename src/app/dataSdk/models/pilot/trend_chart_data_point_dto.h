#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>

#include <optional>

namespace tavrin {

// One point of a pilot's trend series.
struct TrendChartDataPointDTO {
    std::optional<QDateTime> date{};
    std::optional<Decimal> value{};

    static TrendChartDataPointDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
