/*
 * Writes a forex favourite as JSON from a field table; the icon is already picked out when it gets
 * here.
 */
#include "app/data/model/market/forex_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kForexItemFields{
    field(u"icon", &ForexItem::icon),
    field(u"ticker", &ForexItem::ticker),
    field(u"name", &ForexItem::name),
};

} // namespace

JsonObject ForexItem::toJson() const { return writeFields(kForexItemFields, *this); }

} // namespace tavrin
