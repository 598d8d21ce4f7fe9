#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The instrument search request.
struct SearchKeywordDTO {
    std::optional<QString> keyword{};
    qint64 page = 0;
    qint64 pageSize = 0;

    JsonObject toJson() const;
};

} // namespace tavrin
