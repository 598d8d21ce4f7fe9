#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The shape of the favourite-list rows of the crypto and stock markets and
// of the industry detail rows: logo, ticker and name, the change in
// percent, the change and the price (the ask).
struct FavouriteTickerItem {
    QString logo{};
    QString ticker{};
    QString name{};
    Decimal tcp{};   // change in percent
    Decimal tc{};    // change
    Decimal price{}; // the ask

    JsonObject toJson() const;
};

// A row of the crypto favourites.
struct CryptoItem : FavouriteTickerItem {};

// A row of the industry detail page.
struct StockItemByIndustry : FavouriteTickerItem {};

} // namespace tavrin
