#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The content of an order frame that reports a commission paid to the user
// (the reward pop-ups show it). Every field may be absent.
struct OrderCommissionDTO {
    std::optional<QString> userId;
    std::optional<QString> name;
    std::optional<QString> avatar;
    std::optional<Decimal> amount;
    std::optional<qint64> type;

    static OrderCommissionDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
