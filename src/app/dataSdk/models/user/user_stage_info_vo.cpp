#include "app/dataSdk/models/user/user_stage_info_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserStageInfoVO UserStageInfoVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return UserStageInfoVO{
        .status = r.integer(u"status"),
        .code = r.text(u"code"),
        .remark = r.text(u"remark"),
        .errorData = r.text(u"errorData"),
    };
}

JsonObject UserStageInfoVO::toJson() const
{
    ModelWriter w;
    w.integer(u"status", status)
        .text(u"code", code)
        .text(u"remark", remark)
        .text(u"errorData", errorData);
    return w.object();
}

} // namespace tavrin
