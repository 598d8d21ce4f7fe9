#include "app/dataSdk/ws/models/account_status_change_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kAccountStatusChangeDTOFields{
    field(u"status", &AccountStatusChangeDTO::status),
    field(u"remark", &AccountStatusChangeDTO::remark),
    field(u"currentOrder", &AccountStatusChangeDTO::currentOrder),
    field(u"currentStage", &AccountStatusChangeDTO::currentStage),
    field(u"currentStageStatus", &AccountStatusChangeDTO::currentStageStatus),
};

} // namespace

AccountStatusChangeDTO AccountStatusChangeDTO::fromJson(const JsonObject &json)
{
    return readFields<AccountStatusChangeDTO>(kAccountStatusChangeDTOFields, json);
}

JsonObject AccountStatusChangeDTO::toJson() const
{
    return writeFields(kAccountStatusChangeDTOFields, *this);
}

} // namespace tavrin
