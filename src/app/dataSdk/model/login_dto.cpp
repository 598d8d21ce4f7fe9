#include "app/dataSdk/model/login_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kLoginDTOFields{
    field(u"username", &LoginDTO::username),
    field(u"password", &LoginDTO::password),
    field(u"captchaId", &LoginDTO::captchaId),
    field(u"captchaCode", &LoginDTO::captchaCode),
    field(u"grant_type", &LoginDTO::grantType),
    field(u"type", &LoginDTO::type),
};

} // namespace

JsonObject LoginDTO::toJson() const
{
    return writeFields(kLoginDTOFields, *this);
}

} // namespace tavrin
