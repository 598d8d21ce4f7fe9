#include "app/dataSdk/models/account/user_base_info_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject UserBaseInfoDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"gender", gender)
        .text(u"nickname", nickname)
        .text(u"bgImg", bgImg)
        .text(u"avatar", avatar)
        .text(u"description", description)
        .text(u"language", language);
    return w.object();
}

} // namespace tavrin
