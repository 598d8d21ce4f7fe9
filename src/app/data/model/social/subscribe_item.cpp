#include "app/data/model/social/subscribe_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSubscribeItemFields{
    field(u"userId", &SubscribeItem::userId),
    field(u"avatar", &SubscribeItem::avatar),
    field(u"nickName", &SubscribeItem::nickName),
    field(u"gender", &SubscribeItem::gender),
    field(u"isSubscribe", &SubscribeItem::isSubscribe),
};

} // namespace

JsonObject SubscribeItem::toJson() const { return writeFields(kSubscribeItemFields, *this); }

} // namespace tavrin
