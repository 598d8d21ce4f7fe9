#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One industry with its change.
struct IndustryListItemDTO {
    std::optional<QString> id{}; // sent as the query of the industry's stock list
    std::optional<QString> name{};
    std::optional<QString> icon{};
    std::optional<qint64> sort{};
    std::optional<qint64> pec{}; // an integer change, used when percent has no value
    std::optional<Decimal> percent{};

    static IndustryListItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
