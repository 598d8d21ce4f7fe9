#include "app/dataSdk/models/search/user_search_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject UserSearchDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userNumber", userNumber)
        .text(u"email", email)
        .text(u"mobile", mobile)
        .text(u"nickname", nickname)
        .any(u"status", status)
        .any(u"openPilotStatus", openPilotStatus)
        .any(u"pilotStatus", pilotStatus);
    return w.object();
}

} // namespace tavrin
