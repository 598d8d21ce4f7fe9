#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The query of the posts feed pages; the feed sends both keys null.
struct ArticleQueryDTO {
    std::optional<JsonValue> keyword{};
    std::optional<JsonValue> status{};

    JsonObject toJson() const;
};

} // namespace tavrin
