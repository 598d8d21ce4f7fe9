#include "app/dataSdk/models/account/user_register_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject UserRegisterDTO::toJson() const
{
    ModelWriter w;
    w.text(u"email", email)
        .text(u"mobile", mobile)
        .integer(u"type", type)
        .text(u"password", password)
        .text(u"confirmPassword", confirmPassword)
        .text(u"merchantCode", merchantCode)
        .text(u"inviterCode", inviterCode)
        .text(u"activityCode", activityCode);
    return w.object();
}

} // namespace tavrin
