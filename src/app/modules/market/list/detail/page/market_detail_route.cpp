/*
 * Registers an instrument's logic in the container and builds the page that looks it up again.
 * Both steps read the same request and form the same tag from its market and ticker, so the
 * binding has to run before the page is built.
 */
#include "app/modules/market/list/detail/page/market_detail_route.h"

#include "app/utils/container/dependency_container.h"

namespace tavrin {

void MarketDetailRoute::binding(DependencyContainer &container, const QVariant &arguments)
{
    const auto request = arguments.value<MarketDetailRequest>();
    container.put(std::make_shared<MarketDetailLogic>(InstrumentKey{request.market, request.item.ticker}, request.item),
                  {.tag = MarketDetailLogic::containerTag({request.market, request.item.ticker})});
}

RouteDefinition MarketDetailRoute::route(DependencyContainer &container, MarketDetailPage::Options options)
{
    // The page builder copies the options but holds the container by reference, so the container
    // must outlive this definition.
    return {
        routeName(),
        [&container, options](const QVariant &arguments) -> std::unique_ptr<QWidget> {
            const auto request = arguments.value<MarketDetailRequest>();
            // The binding has just registered it; a second page of the same
            // instrument shares the first one's logic.
            auto logic = container.find<MarketDetailLogic>(
                MarketDetailLogic::containerTag({request.market, request.item.ticker}));
            return std::make_unique<MarketDetailPage>(std::move(logic), container, options);
        },
        &MarketDetailRoute::binding,
    };
}

} // namespace tavrin
