#include "app/dataSdk/models/account/old_password_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject OldPasswordDTO::toJson() const
{
    ModelWriter w;
    w.text(u"oldPassword", oldPassword)
        .text(u"newPassword", newPassword)
        .text(u"confirmPassword", confirmPassword);
    return w.object();
}

} // namespace tavrin
