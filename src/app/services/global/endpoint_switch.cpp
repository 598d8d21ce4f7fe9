/*
 * Stores the endpoint set before the four updateBaseUrl calls, which take no argument and so can
 * only pick up the new addresses from shared configuration.
 */
#include "app/services/global/endpoint_switch.h"

#include "app/data/providers/http_util_old.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/ws/utils/auth_util.h"

namespace tavrin {

void applyEndpoints(const AppConfig::Endpoints &endpoints)
{
    AppConfig::setEndpoints(endpoints);
    HttpUtil::instance().updateBaseUrl();
    ws::AuthUtil::instance().updateBaseUrl();
    AuthUtil::instance().updateBaseUrl();
    HttpUtilOld::instance().updateBaseUrl();
}

} // namespace tavrin
