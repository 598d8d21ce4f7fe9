#include "app/dataSdk/model/auth_token_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kAuthTokenDTOFields{
    field(u"access_token", &AuthTokenDTO::accessToken).required(),
    field(u"refresh_token", &AuthTokenDTO::refreshToken).required(),
    field(u"token_type", &AuthTokenDTO::tokenType).required(),
    field(u"expires_in", &AuthTokenDTO::expiresIn).required(),
};

} // namespace

AuthTokenDTO AuthTokenDTO::fromJson(const JsonObject &json)
{
    return readFields<AuthTokenDTO>(kAuthTokenDTOFields, json);
}

JsonObject AuthTokenDTO::toJson() const
{
    return writeFields(kAuthTokenDTOFields, *this);
}

} // namespace tavrin
