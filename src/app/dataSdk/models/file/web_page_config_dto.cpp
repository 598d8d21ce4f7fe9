#include "app/dataSdk/models/file/web_page_config_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kWebPageConfigDTOFields{
    field(u"clauseService", &WebPageConfigDTO::clauseService),
    field(u"clausePrivacy", &WebPageConfigDTO::clausePrivacy),
    field(u"agentPage", &WebPageConfigDTO::agentPage),
    field(u"pilotUserGuideClause", &WebPageConfigDTO::pilotUserGuideClause),
    field(u"pilotClause", &WebPageConfigDTO::pilotClause),
    field(u"openAccount", &WebPageConfigDTO::openAccount),
    field(u"taskListPage", &WebPageConfigDTO::taskListPage),
    field(u"taskMyCommissionPage", &WebPageConfigDTO::taskMyCommissionPage),
    field(u"editOpenAccount", &WebPageConfigDTO::editOpenAccount),
    field(u"transferPage", &WebPageConfigDTO::transferPage),
    field(u"inviterPage", &WebPageConfigDTO::inviterPage),
    field(u"kycPage", &WebPageConfigDTO::kycPage),
};

} // namespace

WebPageConfigDTO WebPageConfigDTO::fromJson(const JsonObject &json)
{
    return readFields<WebPageConfigDTO>(kWebPageConfigDTOFields, json);
}

JsonObject WebPageConfigDTO::toJson() const
{
    return writeFields(kWebPageConfigDTOFields, *this);
}

} // namespace tavrin
