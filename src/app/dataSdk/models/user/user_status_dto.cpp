#include "app/dataSdk/models/user/user_status_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserStatusDTOFields{
    field(u"stageOrder", &UserStatusDTO::stageOrder),
    field(u"totalOrder", &UserStatusDTO::totalOrder),
    field(u"kyc", &UserStatusDTO::kyc),
    field(u"account", &UserStatusDTO::account),
    field(u"applicationStatus", &UserStatusDTO::applicationStatus),
    field(u"openStatus", &UserStatusDTO::openStatus),
    field(u"openPilotStatus", &UserStatusDTO::openPilotStatus),
    field(u"hasBindBank", &UserStatusDTO::hasBindBank),
    field(u"oldUser", &UserStatusDTO::oldUser),
    field(u"oldExpireAt", &UserStatusDTO::oldExpireAt),
};

} // namespace

UserStatusDTO UserStatusDTO::fromJson(const JsonObject &json)
{
    return readFields<UserStatusDTO>(kUserStatusDTOFields, json);
}

JsonObject UserStatusDTO::toJson() const
{
    return writeFields(kUserStatusDTOFields, *this);
}

} // namespace tavrin
