#include "app/dataSdk/models/search/user_search_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserSearchDTOFields{
    field(u"userNumber", &UserSearchDTO::userNumber),
    field(u"email", &UserSearchDTO::email),
    field(u"mobile", &UserSearchDTO::mobile),
    field(u"nickname", &UserSearchDTO::nickname),
    field(u"status", &UserSearchDTO::status),
    field(u"openPilotStatus", &UserSearchDTO::openPilotStatus),
    field(u"pilotStatus", &UserSearchDTO::pilotStatus),
};

} // namespace

JsonObject UserSearchDTO::toJson() const
{
    return writeFields(kUserSearchDTOFields, *this);
}

} // namespace tavrin
