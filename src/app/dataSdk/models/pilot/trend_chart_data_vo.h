#pragma once

#include "app/dataSdk/models/pilot/trend_chart_data_point_dto.h"
#include "app/utils/json/json_value.h"

#include <QList>

#include <optional>

namespace tavrin {

// A pilot's trend series, each drawn as a line chart on the detail page.
struct TrendChartDataVO {
    // copiers by day
    std::optional<QList<TrendChartDataPointDTO>> copiersHistory{};
    // profit and loss by day
    std::optional<QList<TrendChartDataPointDTO>> profitLossHistory{};

    static TrendChartDataVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
