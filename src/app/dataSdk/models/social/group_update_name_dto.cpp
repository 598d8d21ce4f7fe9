#include "app/dataSdk/models/social/group_update_name_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject GroupUpdateNameDTO::toJson() const
{
    ModelWriter w;
    w.text(u"groupId", groupId)
        .text(u"groupName", groupName);
    return w.object();
}

} // namespace tavrin
