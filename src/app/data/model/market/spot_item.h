#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A row of the spot favourites: the favourite-row shape with an icon in
// place of the logo.
struct SpotItem {
    QString icon{};
    QString ticker{};
    QString name{};
    Decimal tcp{};   // change in percent
    Decimal tc{};    // change
    Decimal price{}; // the ask

    JsonObject toJson() const;
};

} // namespace tavrin
