#include "app/dataSdk/ws/models/account_status_change_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

AccountStatusChangeDTO AccountStatusChangeDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    AccountStatusChangeDTO dto;
    dto.status = r.integer(u"status");
    dto.remark = r.text(u"remark");
    dto.currentOrder = r.integer(u"currentOrder");
    dto.currentStage = r.text(u"currentStage");
    dto.currentStageStatus = r.integer(u"currentStageStatus");
    return dto;
}

JsonObject AccountStatusChangeDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"status", status)
        .text(u"remark", remark)
        .integer(u"currentOrder", currentOrder)
        .text(u"currentStage", currentStage)
        .integer(u"currentStageStatus", currentStageStatus);
    return w.object();
}

} // namespace tavrin
