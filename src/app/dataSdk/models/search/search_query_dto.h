#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The global search request.
struct SearchQueryDTO {
    std::optional<QString> keyword{};
    // the global search sends 1
    qint64 page = 0;

    JsonObject toJson() const;
};

} // namespace tavrin
