#include "app/dataSdk/models/account/user_account_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject UserAccountDTO::toJson() const
{
    ModelWriter w;
    w.text(u"account", account)
        .integer(u"type", type);
    return w.object();
}

} // namespace tavrin
