#include "app/dataSdk/models/account/id_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kIDDTOFields{
    field(u"id", &IDDTO::id),
};

} // namespace

JsonObject IDDTO::toJson() const
{
    return writeFields(kIDDTOFields, *this);
}

} // namespace tavrin
