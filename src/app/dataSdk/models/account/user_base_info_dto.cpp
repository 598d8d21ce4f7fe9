#include "app/dataSdk/models/account/user_base_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserBaseInfoDTOFields{
    field(u"gender", &UserBaseInfoDTO::gender),
    field(u"nickname", &UserBaseInfoDTO::nickname),
    field(u"bgImg", &UserBaseInfoDTO::bgImg),
    field(u"avatar", &UserBaseInfoDTO::avatar),
    field(u"description", &UserBaseInfoDTO::description),
    field(u"language", &UserBaseInfoDTO::language),
};

} // namespace

JsonObject UserBaseInfoDTO::toJson() const
{
    return writeFields(kUserBaseInfoDTOFields, *this);
}

} // namespace tavrin
