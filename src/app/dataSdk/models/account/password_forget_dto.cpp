#include "app/dataSdk/models/account/password_forget_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPasswordForgetDTOFields{
    field(u"newPassword", &PasswordForgetDTO::newPassword),
    field(u"confirmPassword", &PasswordForgetDTO::confirmPassword),
};

} // namespace

JsonObject PasswordForgetDTO::toJson() const
{
    return writeFields(kPasswordForgetDTOFields, *this);
}

} // namespace tavrin
