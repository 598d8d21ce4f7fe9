#include "app/dataSdk/models/account/id_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kIDDTOFields = std::tuple{
    field(u"id", &IDDTO::id),
};

} // namespace

JsonObject IDDTO::toJson() const
{
    return writeFields(kIDDTOFields, *this);
}

} // namespace tavrin
