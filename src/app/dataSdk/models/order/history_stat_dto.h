#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// A single total: of the filtered trade history or wallet records.
struct HistoryStatDTO {
    std::optional<Decimal> totalProfile{}; // the key is spelt totalProfile

    static HistoryStatDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
