#include "app/dataSdk/models/account/change_account_verify_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kChangeAccountVerifyDTOFields{
    field(u"token", &ChangeAccountVerifyDTO::token),
    field(u"oldCode", &ChangeAccountVerifyDTO::oldCode),
};

} // namespace

JsonObject ChangeAccountVerifyDTO::toJson() const
{
    return writeFields(kChangeAccountVerifyDTOFields, *this);
}

} // namespace tavrin
