#include "app/dataSdk/models/notice/message_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kMessageQueryDTOFields{
    field(u"userType", &MessageQueryDTO::userType),
    field(u"type", &MessageQueryDTO::type),
    field(u"readStatus", &MessageQueryDTO::readStatus),
};

} // namespace

JsonObject MessageQueryDTO::toJson() const
{
    return writeFields(kMessageQueryDTOFields, *this);
}

} // namespace tavrin
