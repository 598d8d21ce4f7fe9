#include "app/dataSdk/models/account/change_account_verify_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kChangeAccountVerifyDTOFields = std::tuple{
    field(u"token", &ChangeAccountVerifyDTO::token),
    field(u"oldCode", &ChangeAccountVerifyDTO::oldCode),
};

} // namespace

JsonObject ChangeAccountVerifyDTO::toJson() const
{
    return writeFields(kChangeAccountVerifyDTOFields, *this);
}

} // namespace tavrin
