#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One slice of the traded-products distribution.
struct ProductDistributionItemVO {
    std::optional<QString> name{};
    std::optional<QString> logo{};
    std::optional<Decimal> value{};

    static ProductDistributionItemVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
