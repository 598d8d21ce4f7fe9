#include "app/dataSdk/models/chat/chat_room_create_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject ChatRoomCreateDTO::toJson() const
{
    ModelWriter w;
    w.text(u"targetUserId", targetUserId);
    return w.object();
}

} // namespace tavrin
