#pragma once

#include "app/dataSdk/models/pilot/profit_loss_ratio_data_point_dto.h"
#include "app/utils/json/json_value.h"

#include <QList>

#include <optional>

namespace tavrin {

// The platform's winning and losing pilots by day (the pilot home's ratio
// chart). After a failed load the pilot home shows an empty one.
struct ProfitLossRatioChartVO {
    // one point per day
    std::optional<QList<ProfitLossRatioDataPointDTO>> data{};
    std::optional<qint64> profitRatio{};
    std::optional<qint64> lossRatio{};

    static ProfitLossRatioChartVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
