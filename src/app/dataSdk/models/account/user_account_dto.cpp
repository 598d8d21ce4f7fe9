#include "app/dataSdk/models/account/user_account_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserAccountDTOFields{
    field(u"account", &UserAccountDTO::account),
    field(u"type", &UserAccountDTO::type),
};

} // namespace

JsonObject UserAccountDTO::toJson() const
{
    return writeFields(kUserAccountDTOFields, *this);
}

} // namespace tavrin
