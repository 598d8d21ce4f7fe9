#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One instrument row of the older watch list.
struct FocusListItem {
    QString logo{};
    QString ticker{};
    QString name{};
    // change in percent
    Decimal tcp{};
    // change
    Decimal tc{};
    // the ask price
    Decimal price{};
    // the ask price; not written
    Decimal ask{};

    JsonObject toJson() const;
};

} // namespace tavrin
