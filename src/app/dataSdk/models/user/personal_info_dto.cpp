#include "app/dataSdk/models/user/personal_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPersonalInfoDTOFields{
    field(u"email", &PersonalInfoDTO::email),
    field(u"mobile", &PersonalInfoDTO::mobile),
    field(u"gender", &PersonalInfoDTO::gender),
    field(u"description", &PersonalInfoDTO::description),
    field(u"birth", &PersonalInfoDTO::birth),
    field(u"title", &PersonalInfoDTO::title),
    field(u"titleIcon", &PersonalInfoDTO::titleIcon),
    field(u"backgroundImg", &PersonalInfoDTO::backgroundImg),
    field(u"country", &PersonalInfoDTO::country),
    field(u"countryText", &PersonalInfoDTO::countryText),
    field(u"city", &PersonalInfoDTO::city),
    field(u"cityText", &PersonalInfoDTO::cityText),
    field(u"fansNumber", &PersonalInfoDTO::fansNumber),
    field(u"focusNumber", &PersonalInfoDTO::focusNumber),
    field(u"articleNumber", &PersonalInfoDTO::articleNumber),
};

} // namespace

PersonalInfoDTO PersonalInfoDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    return readFields<PersonalInfoDTO>(kPersonalInfoDTOFields, json, now);
}

JsonObject PersonalInfoDTO::toJson() const
{
    return writeFields(kPersonalInfoDTOFields, *this);
}

} // namespace tavrin
