#include "app/dataSdk/models/support/cms_live_session_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

CmsLiveSessionDTO CmsLiveSessionDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return CmsLiveSessionDTO{
        .sessionId = LenientJson::wholeNumber(json.value(u"sessionId")),
        .mmId = LenientJson::wholeNumber(json.value(u"mmId")),
        .userId = LenientJson::wholeNumber(json.value(u"userId")),
        .agentId = LenientJson::wholeNumber(json.value(u"agentId")),
        .agentUserId = LenientJson::wholeNumber(json.value(u"agentUserId")),
        .roomId = LenientJson::wholeNumber(json.value(u"roomId")),
        .status = LenientJson::wholeNumber(json.value(u"status")),
        .message = r.text(u"message"),
        .gmtCreate = r.time(u"gmtCreate"),
        .gmtUpdate = r.time(u"gmtUpdate"),
    };
}

JsonObject CmsLiveSessionDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"sessionId", sessionId)
        .integer(u"mmId", mmId)
        .integer(u"userId", userId)
        .integer(u"agentId", agentId)
        .integer(u"agentUserId", agentUserId)
        .integer(u"roomId", roomId)
        .integer(u"status", status)
        .text(u"message", message)
        .time(u"gmtCreate", gmtCreate)
        .time(u"gmtUpdate", gmtUpdate);
    return w.object();
}

} // namespace tavrin
