#include "app/dataSdk/models/account/user_close_account_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject UserCloseAccountDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"reason", reason);
    return w.object();
}

} // namespace tavrin
