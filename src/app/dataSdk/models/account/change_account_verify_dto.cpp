#include "app/dataSdk/models/account/change_account_verify_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject ChangeAccountVerifyDTO::toJson() const
{
    ModelWriter w;
    w.text(u"token", token)
        .text(u"oldCode", oldCode);
    return w.object();
}

} // namespace tavrin
