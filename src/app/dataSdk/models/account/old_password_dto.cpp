#include "app/dataSdk/models/account/old_password_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOldPasswordDTOFields{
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
