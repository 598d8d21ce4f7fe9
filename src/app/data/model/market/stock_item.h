#pragma once

#include "app/data/model/market/favourite_ticker_item.h"

namespace tavrin {

// A row of the stock favourites; the search page also caches its hot list
// in this form and reads it back.
struct StockItem : FavouriteTickerItem {
    // Every key is required; the three decimals must come as texts.
    static StockItem fromJson(const JsonObject &json);
};

} // namespace tavrin
