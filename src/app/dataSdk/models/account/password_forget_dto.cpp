#include "app/dataSdk/models/account/password_forget_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject PasswordForgetDTO::toJson() const
{
    ModelWriter w;
    w.text(u"newPassword", newPassword)
        .text(u"confirmPassword", confirmPassword);
    return w.object();
}

} // namespace tavrin
