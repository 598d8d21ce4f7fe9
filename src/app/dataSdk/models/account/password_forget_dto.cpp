#include "app/dataSdk/models/account/password_forget_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kPasswordForgetDTOFields = std::tuple{
    field(u"newPassword", &PasswordForgetDTO::newPassword),
    field(u"confirmPassword", &PasswordForgetDTO::confirmPassword),
};

} // namespace

JsonObject PasswordForgetDTO::toJson() const
{
    return writeFields(kPasswordForgetDTOFields, *this);
}

} // namespace tavrin
