#include "app/dataSdk/models/account/user_close_account_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserCloseAccountDTOFields{
    field(u"userId", &UserCloseAccountDTO::userId),
    field(u"reason", &UserCloseAccountDTO::reason),
};

} // namespace

JsonObject UserCloseAccountDTO::toJson() const
{
    return writeFields(kUserCloseAccountDTOFields, *this);
}

} // namespace tavrin
