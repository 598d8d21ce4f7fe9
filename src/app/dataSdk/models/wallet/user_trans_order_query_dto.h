#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The filter of the deposits and withdrawals.
struct UserTransOrderQueryDTO {
    std::optional<qint64> coinType{}; // enum CoinTypeEnum
    std::optional<JsonValue> status{}; // no sender gives it a value
    std::optional<bool> inPending{}; // only orders still under review
    std::optional<qint64> type{}; // 0 withdrawal, 1 deposit; no value asks for both
    std::optional<JsonValue> startTime{}; // no sender gives it a value
    std::optional<JsonValue> endTime{}; // no sender gives it a value

    JsonObject toJson() const;
};

} // namespace tavrin
