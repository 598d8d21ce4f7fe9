#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One entry of the earnings calendar.
struct FinancialCalendarListItemDTO {
    std::optional<QDateTime> date{};
    std::optional<QString> country{};
    std::optional<QString> name{};
    std::optional<QString> logo{};
    std::optional<QString> value{}; // text, like the four figures below
    std::optional<QString> earnings{};
    std::optional<QString> earningsPrevious{};
    std::optional<QString> revenue{};
    std::optional<QString> revenuePrevious{};

    static FinancialCalendarListItemDTO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
