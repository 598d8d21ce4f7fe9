#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The filter of the deposits and withdrawals.
struct UserTransOrderQueryDTO {
    std::optional<WireEnum<CoinTypeEnum>> coinType{};
    std::optional<JsonValue> status{}; // no sender gives it a value
    std::optional<bool> inPending{}; // only orders still under review
    std::optional<qint64> type{}; // 0 withdrawal, 1 deposit; no value asks for both
    std::optional<JsonValue> startTime{}; // no sender gives it a value
    std::optional<JsonValue> endTime{}; // no sender gives it a value

    JsonObject toJson() const;
};

} // namespace tavrin
