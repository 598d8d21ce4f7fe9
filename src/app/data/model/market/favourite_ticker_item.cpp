/*
 * Writes a favourite row as JSON from a field table; row types derived from it inherit toJson and
 * so give the same keys.
 */
#include "app/data/model/market/favourite_ticker_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// A member added to the struct stays out of the JSON until it is listed here.
constexpr FieldTable kFavouriteTickerItemFields{
    field(u"logo", &FavouriteTickerItem::logo),
    field(u"ticker", &FavouriteTickerItem::ticker),
    field(u"name", &FavouriteTickerItem::name),
    field(u"tcp", &FavouriteTickerItem::tcp),
    field(u"tc", &FavouriteTickerItem::tc),
    field(u"price", &FavouriteTickerItem::price),
};

} // namespace

JsonObject FavouriteTickerItem::toJson() const { return writeFields(kFavouriteTickerItemFields, *this); }

} // namespace tavrin
