#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One release of the economic calendar.
struct EconomicCalenderListItemDTO {
    std::optional<QDateTime> date{};
    std::optional<QString> country{};
    std::optional<qint64> level{};
    std::optional<QString> name{};
    std::optional<QString> value{}; // text, not a decimal
    std::optional<QString> forecastValue{};
    std::optional<QString> previousValue{};

    static EconomicCalenderListItemDTO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
