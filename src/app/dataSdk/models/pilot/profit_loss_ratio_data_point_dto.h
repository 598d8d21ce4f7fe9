#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>

#include <optional>

namespace tavrin {

// One day of the platform's winning and losing pilots chart.
struct ProfitLossRatioDataPointDTO {
    std::optional<QDateTime> date{};
    std::optional<qint64> profitCount{};
    std::optional<qint64> lossCount{};

    static ProfitLossRatioDataPointDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
