#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The query of the chat record pages: a room and one of afterId (records
// newer than that message) or beforeId (records older than it).
struct ChatRecordQueryDTO {
    std::optional<QString> roomId{};
    // set by no sender: written as null
    std::optional<JsonValue> messageType{};
    // set by no sender: written as null
    std::optional<JsonValue> keyword{};
    std::optional<QString> beforeId{};
    std::optional<QString> afterId{};

    JsonObject toJson() const;
};

} // namespace tavrin
