#include "app/dataSdk/models/search/friend_email_search_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject FriendEmailSearchDTO::toJson() const
{
    ModelWriter w;
    w.text(u"email", email);
    return w.object();
}

} // namespace tavrin
