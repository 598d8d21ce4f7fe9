#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One identifier: the body of many operations on one object, and the
// query of several paged lists.
struct IDDTO {
    std::optional<QString> id{}; // the identifier of the object acted on

    JsonObject toJson() const;
};

} // namespace tavrin
