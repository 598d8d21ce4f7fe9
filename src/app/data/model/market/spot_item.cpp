/*
 * Writes a spot favourite as JSON from a field table.
 */
#include "app/data/model/market/spot_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The first key is "icon" where the other favourite rows use "logo", so the two tables cannot be
// shared.
constexpr FieldTable kSpotItemFields{
    field(u"icon", &SpotItem::icon),
    field(u"ticker", &SpotItem::ticker),
    field(u"name", &SpotItem::name),
    field(u"tcp", &SpotItem::tcp),
    field(u"tc", &SpotItem::tc),
    field(u"price", &SpotItem::price),
};

} // namespace

JsonObject SpotItem::toJson() const { return writeFields(kSpotItemFields, *this); }

} // namespace tavrin
