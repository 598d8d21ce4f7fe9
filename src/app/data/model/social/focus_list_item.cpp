#include "app/data/model/social/focus_list_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFocusListItemFields{
    field(u"logo", &FocusListItem::logo),
    field(u"ticker", &FocusListItem::ticker),
    field(u"name", &FocusListItem::name),
    field(u"tcp", &FocusListItem::tcp),
    field(u"tc", &FocusListItem::tc),
    field(u"price", &FocusListItem::price),
};

} // namespace

JsonObject FocusListItem::toJson() const { return writeFields(kFocusListItemFields, *this); }

} // namespace tavrin
