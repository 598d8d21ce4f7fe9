/*
 * Reads and writes a pilot's figures through one table. The three members are texts, so any
 * arithmetic on them needs a conversion by the caller first.
 */
#include "app/dataSdk/models/social/user_stats_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserStatsDTOFields{
    field(u"daysJoined", &UserStatsDTO::daysJoined),
    field(u"followers", &UserStatsDTO::followers),
    field(u"totalCopiers", &UserStatsDTO::totalCopiers),
};

} // namespace

UserStatsDTO UserStatsDTO::fromJson(const JsonObject &json)
{
    return readFields<UserStatsDTO>(kUserStatsDTOFields, json);
}

JsonObject UserStatsDTO::toJson() const
{
    return writeFields(kUserStatsDTOFields, *this);
}

} // namespace tavrin
