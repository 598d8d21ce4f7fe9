#include "app/dataSdk/models/account/old_password_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kOldPasswordDTOFields = std::tuple{
    field(u"oldPassword", &OldPasswordDTO::oldPassword),
    field(u"newPassword", &OldPasswordDTO::newPassword),
    field(u"confirmPassword", &OldPasswordDTO::confirmPassword),
};

} // namespace

JsonObject OldPasswordDTO::toJson() const
{
    return writeFields(kOldPasswordDTOFields, *this);
}

} // namespace tavrin
