#include "app/dataSdk/model/login_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject LoginDTO::toJson() const
{
    ModelWriter w;
    w.text(u"username", username)
        .text(u"password", password)
        .text(u"captchaId", captchaId)
        .text(u"captchaCode", captchaCode)
        .text(u"grant_type", grantType)
        .integer(u"type", type);
    return w.object();
}

} // namespace tavrin
