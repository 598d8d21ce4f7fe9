/*
 * Sets up the application API by passing one route table and one state, both by reference, through
 * nine installers in turn. It defines no route itself: the operations belong to the installers, so
 * a further group of them takes one more include and one more call in this list.
 */
#include "backend/endpoints/app/app_api_endpoints.h"

#include "backend/endpoints/app/auth_endpoints.h"
#include "backend/endpoints/app/bank_endpoints.h"
#include "backend/endpoints/app/fund_endpoints.h"
#include "backend/endpoints/app/market_calendar_endpoints.h"
#include "backend/endpoints/app/market_endpoints.h"
#include "backend/endpoints/app/order_endpoints.h"
#include "backend/endpoints/app/public_endpoints.h"
#include "backend/endpoints/app/public_upload_endpoints.h"
#include "backend/endpoints/app/setting_endpoints.h"

namespace tavrin {

void AppApiEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AuthEndpoints::install(routes, state);
    SettingEndpoints::install(routes, state);
    PublicEndpoints::install(routes, state);
    PublicUploadEndpoints::install(routes, state);
    MarketEndpoints::install(routes, state);
    MarketCalendarEndpoints::install(routes, state);
    OrderEndpoints::install(routes, state);
    FundEndpoints::install(routes, state);
    BankEndpoints::install(routes, state);
}

} // namespace tavrin
