#include "app/dataSdk/models/support/cms_live_session_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kCmsLiveSessionDTOFields = std::tuple{
    field(u"sessionId", &CmsLiveSessionDTO::sessionId).readBy(&LenientJson::wholeNumberAt),
    field(u"mmId", &CmsLiveSessionDTO::mmId).readBy(&LenientJson::wholeNumberAt),
    field(u"userId", &CmsLiveSessionDTO::userId).readBy(&LenientJson::wholeNumberAt),
    field(u"agentId", &CmsLiveSessionDTO::agentId).readBy(&LenientJson::wholeNumberAt),
    field(u"agentUserId", &CmsLiveSessionDTO::agentUserId).readBy(&LenientJson::wholeNumberAt),
    field(u"roomId", &CmsLiveSessionDTO::roomId).readBy(&LenientJson::wholeNumberAt),
    field(u"status", &CmsLiveSessionDTO::status).readBy(&LenientJson::wholeNumberAt),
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
