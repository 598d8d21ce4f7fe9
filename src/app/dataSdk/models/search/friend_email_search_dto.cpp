#include "app/dataSdk/models/search/friend_email_search_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kFriendEmailSearchDTOFields = std::tuple{
    field(u"email", &FriendEmailSearchDTO::email),
};

} // namespace

JsonObject FriendEmailSearchDTO::toJson() const
{
    return writeFields(kFriendEmailSearchDTOFields, *this);
}

} // namespace tavrin
