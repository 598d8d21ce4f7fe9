#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A row of the forex favourites.
struct ForexItem {
    QString icon{}; // the first part of a comma-separated logo list of at least two parts, else ""
    QString ticker{};
    QString name{};

    JsonObject toJson() const;
};

} // namespace tavrin
