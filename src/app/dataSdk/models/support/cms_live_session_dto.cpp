#include "app/dataSdk/models/support/cms_live_session_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kCmsLiveSessionDTOFields{
    lenientField(u"sessionId", &CmsLiveSessionDTO::sessionId),
    lenientField(u"mmId", &CmsLiveSessionDTO::mmId),
    wholeNumberIdField(u"userId", &CmsLiveSessionDTO::userId),
    lenientField(u"agentId", &CmsLiveSessionDTO::agentId),
    wholeNumberIdField(u"agentUserId", &CmsLiveSessionDTO::agentUserId),
    wholeNumberIdField(u"roomId", &CmsLiveSessionDTO::roomId),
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
