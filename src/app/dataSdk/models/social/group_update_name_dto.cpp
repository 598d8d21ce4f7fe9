#include "app/dataSdk/models/social/group_update_name_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kGroupUpdateNameDTOFields = std::tuple{
    field(u"groupId", &GroupUpdateNameDTO::groupId),
    field(u"groupName", &GroupUpdateNameDTO::groupName),
};

} // namespace

JsonObject GroupUpdateNameDTO::toJson() const
{
    return writeFields(kGroupUpdateNameDTOFields, *this);
}

} // namespace tavrin
