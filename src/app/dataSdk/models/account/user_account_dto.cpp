#include "app/dataSdk/models/account/user_account_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kUserAccountDTOFields = std::tuple{
    field(u"account", &UserAccountDTO::account),
    field(u"type", &UserAccountDTO::type),
};

} // namespace

JsonObject UserAccountDTO::toJson() const
{
    return writeFields(kUserAccountDTOFields, *this);
}

} // namespace tavrin
