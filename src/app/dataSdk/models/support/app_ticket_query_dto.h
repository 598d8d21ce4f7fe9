#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The query of the ticket list pages.
struct AppTicketQueryDTO {
    // "processing" or "resolved": the two tabs of the ticket list
    std::optional<QString> statusGroup{};
    // set by no sender: written as null
    std::optional<QString> keyword{};

    JsonObject toJson() const;
};

} // namespace tavrin
