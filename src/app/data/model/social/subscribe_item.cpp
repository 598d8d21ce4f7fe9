#include "app/data/model/social/subscribe_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject SubscribeItem::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"avatar", avatar)
        .text(u"nickName", nickName)
        .boolean(u"gender", gender)
        .boolean(u"isSubscribe", isSubscribe);
    return w.object();
}

} // namespace tavrin
