#include "app/dataSdk/models/search/friend_email_search_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFriendEmailSearchDTOFields{
    field(u"email", &FriendEmailSearchDTO::email),
};

} // namespace

JsonObject FriendEmailSearchDTO::toJson() const
{
    return writeFields(kFriendEmailSearchDTOFields, *this);
}

} // namespace tavrin
