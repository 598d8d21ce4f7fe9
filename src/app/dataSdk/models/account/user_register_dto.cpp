#include "app/dataSdk/models/account/user_register_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserRegisterDTOFields{
    field(u"email", &UserRegisterDTO::email),
    field(u"mobile", &UserRegisterDTO::mobile),
    field(u"type", &UserRegisterDTO::type),
    field(u"password", &UserRegisterDTO::password),
    field(u"confirmPassword", &UserRegisterDTO::confirmPassword),
    field(u"merchantCode", &UserRegisterDTO::merchantCode),
    field(u"inviterCode", &UserRegisterDTO::inviterCode),
    field(u"activityCode", &UserRegisterDTO::activityCode),
};

} // namespace

JsonObject UserRegisterDTO::toJson() const
{
    return writeFields(kUserRegisterDTOFields, *this);
}

} // namespace tavrin
