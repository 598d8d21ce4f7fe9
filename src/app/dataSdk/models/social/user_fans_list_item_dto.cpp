#include "app/dataSdk/models/social/user_fans_list_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserFansListItemDTO UserFansListItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return UserFansListItemDTO{
        .userId = r.text(u"userId"),
        .name = r.text(u"name"),
        .avatar = r.text(u"avatar"),
    };
}

JsonObject UserFansListItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"name", name)
        .text(u"avatar", avatar);
    return w.object();
}

} // namespace tavrin
