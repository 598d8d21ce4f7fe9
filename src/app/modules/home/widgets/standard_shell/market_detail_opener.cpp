/*
 * Opens the detail page of a quote row by copying the row's values into a request and pushing the
 * route with it. Without navigation in the container it returns before building anything.
 */
#include "app/modules/home/widgets/standard_shell/market_detail_opener.h"

#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

void openMarketDetailPage(DependencyContainer &container, const MarketListRow &row, MarketType type)
{
    const auto navigation = container.tryFind<AppNavigation>();
    if (!navigation)
        return;
    MarketDetailRequest request;
    request.market = type;
    request.item.logo = row.logo;
    request.item.ticker = row.ticker;
    request.item.name = row.name;
    request.item.percent = row.percent;
    request.item.change = row.change;
    request.item.ask = row.ask;
    request.item.bid = row.bid;
    // The row's precision is optional, and an absent one is passed on as 0.
    request.item.pricePrecision = row.pricePrecision.value_or(0);
    // The variant holds its own copy of the request, so the caller's row need not outlive this
    // call.
    navigation->push(MarketDetailRoute::routeName(), QVariant::fromValue(request));
}

} // namespace tavrin
