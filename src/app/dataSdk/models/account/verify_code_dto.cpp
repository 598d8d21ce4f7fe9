#include "app/dataSdk/models/account/verify_code_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject VerifyCodeDTO::toJson() const
{
    ModelWriter w;
    w.text(u"account", account)
        .integer(u"type", type)
        .text(u"code", code);
    return w.object();
}

} // namespace tavrin
