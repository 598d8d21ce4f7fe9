#include "app/dataSdk/models/support/cms_live_session_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kCmsLiveSessionDTOFields{
    lenientField(u"sessionId", &CmsLiveSessionDTO::sessionId),
    lenientField(u"mmId", &CmsLiveSessionDTO::mmId),
    lenientField(u"userId", &CmsLiveSessionDTO::userId),
    lenientField(u"agentId", &CmsLiveSessionDTO::agentId),
    lenientField(u"agentUserId", &CmsLiveSessionDTO::agentUserId),
    lenientField(u"roomId", &CmsLiveSessionDTO::roomId),
    lenientField(u"status", &CmsLiveSessionDTO::status),
    field(u"message", &CmsLiveSessionDTO::message),
    field(u"gmtCreate", &CmsLiveSessionDTO::gmtCreate),
    field(u"gmtUpdate", &CmsLiveSessionDTO::gmtUpdate),
};

} // namespace

CmsLiveSessionDTO CmsLiveSessionDTO::fromJson(const JsonObject &json)
{
    return readFields<CmsLiveSessionDTO>(kCmsLiveSessionDTOFields, json);
}

JsonObject CmsLiveSessionDTO::toJson() const
{
    return writeFields(kCmsLiveSessionDTOFields, *this);
}

} // namespace tavrin
