#include "app/dataSdk/models/file/web_page_config_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

WebPageConfigDTO WebPageConfigDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return WebPageConfigDTO{
        .clauseService = r.text(u"clauseService"),
        .clausePrivacy = r.text(u"clausePrivacy"),
        .agentPage = r.text(u"agentPage"),
        .pilotUserGuideClause = r.text(u"pilotUserGuideClause"),
        .pilotClause = r.text(u"pilotClause"),
        .openAccount = r.text(u"openAccount"),
        .taskListPage = r.text(u"taskListPage"),
        .taskMyCommissionPage = r.text(u"taskMyCommissionPage"),
        .editOpenAccount = r.text(u"editOpenAccount"),
        .transferPage = r.text(u"transferPage"),
        .inviterPage = r.text(u"inviterPage"),
        .kycPage = r.text(u"kycPage"),
    };
}

JsonObject WebPageConfigDTO::toJson() const
{
    ModelWriter w;
    w.text(u"clauseService", clauseService)
        .text(u"clausePrivacy", clausePrivacy)
        .text(u"agentPage", agentPage)
        .text(u"pilotUserGuideClause", pilotUserGuideClause)
        .text(u"pilotClause", pilotClause)
        .text(u"openAccount", openAccount)
        .text(u"taskListPage", taskListPage)
        .text(u"taskMyCommissionPage", taskMyCommissionPage)
        .text(u"editOpenAccount", editOpenAccount)
        .text(u"transferPage", transferPage)
        .text(u"inviterPage", inviterPage)
        .text(u"kycPage", kycPage);
    return w.object();
}

} // namespace tavrin
