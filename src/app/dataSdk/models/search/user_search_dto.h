#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A user search by one attribute: the friend search fills userNumber, the
// pilot search nickname.
struct UserSearchDTO {
    std::optional<QString> userNumber{};
    // set by no sender: written as null
    std::optional<QString> email{};
    // set by no sender: written as null
    std::optional<QString> mobile{};
    std::optional<QString> nickname{};
    // set by no sender: written as null
    std::optional<JsonValue> status{};
    // set by no sender: written as null
    std::optional<JsonValue> openPilotStatus{};
    // set by no sender: written as null
    std::optional<JsonValue> pilotStatus{};

    JsonObject toJson() const;
};

} // namespace tavrin
