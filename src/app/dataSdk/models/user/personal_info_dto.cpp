#include "app/dataSdk/models/user/personal_info_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PersonalInfoDTO PersonalInfoDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    ModelReader r(json, now);
    return PersonalInfoDTO{
        .email = r.text(u"email"),
        .mobile = r.text(u"mobile"),
        .gender = r.integer(u"gender"),
        .description = r.text(u"description"),
        .birth = r.time(u"birth"),
        .title = r.text(u"title"),
        .titleIcon = r.text(u"titleIcon"),
        .backgroundImg = r.text(u"backgroundImg"),
        .country = r.text(u"country"),
        .countryText = r.text(u"countryText"),
        .city = r.text(u"city"),
        .cityText = r.text(u"cityText"),
        .fansNumber = r.text(u"fansNumber"),
        .focusNumber = r.text(u"focusNumber"),
        .articleNumber = r.text(u"articleNumber"),
    };
}

JsonObject PersonalInfoDTO::toJson() const
{
    ModelWriter w;
    w.text(u"email", email)
        .text(u"mobile", mobile)
        .integer(u"gender", gender)
        .text(u"description", description)
        .time(u"birth", birth)
        .text(u"title", title)
        .text(u"titleIcon", titleIcon)
        .text(u"backgroundImg", backgroundImg)
        .text(u"country", country)
        .text(u"countryText", countryText)
        .text(u"city", city)
        .text(u"cityText", cityText)
        .text(u"fansNumber", fansNumber)
        .text(u"focusNumber", focusNumber)
        .text(u"articleNumber", articleNumber);
    return w.object();
}

} // namespace tavrin
