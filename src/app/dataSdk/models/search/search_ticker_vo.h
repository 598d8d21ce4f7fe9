#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One instrument found by the global search.
struct SearchTickerVO {
    // image address
    std::optional<QString> logo{};
    std::optional<QString> ticker{};
    std::optional<QString> name{};

    static SearchTickerVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
