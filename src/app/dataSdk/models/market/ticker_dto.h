#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Names one instrument: the body of the ticker detail, favourite and
// unfavourite requests, of the ranking by ticker and the query of the ticker
// news list.
struct TickerDTO {
    std::optional<QString> ticker{}; // instrument code
    std::optional<qint64> market{}; // enum MarketTypeEnum: the instrument's market

    JsonObject toJson() const;
};

} // namespace tavrin
