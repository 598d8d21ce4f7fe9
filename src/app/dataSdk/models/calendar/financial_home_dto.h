#pragma once

#include "app/dataSdk/models/content/home_item.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The two calendar cards of the stock page.
struct FinancialHomeDTO {
    std::optional<HomeItem> financial{}; // the earnings-calendar card
    std::optional<HomeItem> economic{}; // the economic-calendar card

    static FinancialHomeDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
