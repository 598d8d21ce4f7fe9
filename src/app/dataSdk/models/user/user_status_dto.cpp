#include "app/dataSdk/models/user/user_status_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserStatusDTO UserStatusDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return UserStatusDTO{
        .stageOrder = r.integer(u"stageOrder"),
        .totalOrder = r.integer(u"totalOrder"),
        .kyc = r.model<UserStageInfoVO>(u"kyc"),
        .account = r.model<UserStageInfoVO>(u"account"),
        .applicationStatus = r.integer(u"applicationStatus"),
        .openStatus = r.integer(u"openStatus"),
        .openPilotStatus = r.integer(u"openPilotStatus"),
        .hasBindBank = r.boolean(u"hasBindBank"),
        .oldUser = r.boolean(u"oldUser"),
        .oldExpireAt = r.integer(u"oldExpireAt"),
    };
}

JsonObject UserStatusDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"stageOrder", stageOrder)
        .integer(u"totalOrder", totalOrder)
        .model(u"kyc", kyc)
        .model(u"account", account)
        .integer(u"applicationStatus", applicationStatus)
        .integer(u"openStatus", openStatus)
        .integer(u"openPilotStatus", openPilotStatus)
        .boolean(u"hasBindBank", hasBindBank)
        .boolean(u"oldUser", oldUser)
        .integer(u"oldExpireAt", oldExpireAt);
    return w.object();
}

} // namespace tavrin
