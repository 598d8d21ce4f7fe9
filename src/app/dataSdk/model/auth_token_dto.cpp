#include "app/dataSdk/model/auth_token_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

AuthTokenDTO AuthTokenDTO::fromJson(const JsonObject &json)
{
    const ModelReader r(json);
    return AuthTokenDTO{
        .accessToken = r.text(u"access_token").required(),
        .refreshToken = r.text(u"refresh_token").required(),
        .tokenType = r.text(u"token_type").required(),
        .expiresIn = r.integer(u"expires_in").required(),
    };
}

JsonObject AuthTokenDTO::toJson() const
{
    ModelWriter w;
    w.text(u"access_token", accessToken)
        .text(u"refresh_token", refreshToken)
        .text(u"token_type", tokenType)
        .integer(u"expires_in", expiresIn);
    return w.object();
}

} // namespace tavrin
